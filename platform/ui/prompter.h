// Questions the editor asks the user (Yes / No / Cancel, a file name) and the messages it
// shows. The desktop asks through message boxes and file dialogs; tests script the answers.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace tarvok {

enum class TPromptAnswer { Yes, No, Cancel };

// A file-name question: the open or the save dialog.
struct TFileQuestion {
    bool Save = false;       // a save dialog (asks before replacing a file) or an open one
    QString Title;           // empty: the dialog's own
    QString Folder;          // where the dialog starts
    QString FileName;        // the name shown in the name box at first
    QStringList Filters;     // "Description (*.ext)", one per file type
    int FilterIndex = 0;     // the type chosen at first
    // Called when the user picks another type while the dialog is open, with the name now
    // in the name box and the new type; the result goes back into the name box.
    std::function<QString(const QString& name, int filterIndex)> OnTypeChange;
};

struct TFileAnswer {
    bool Accepted = false;
    QString Path;            // the chosen file, as the user gave it
    int FilterIndex = 0;     // the type chosen
};

class TPrompter {
public:
    virtual ~TPrompter() = default;
    // A question with the question icon and the buttons Yes, No and Cancel.
    virtual TPromptAnswer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text) = 0;
    // A question with the question icon and the buttons Yes and No; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& caption, const QString& text)
    {
        return AskYesNoCancel(parent, caption, text) == TPromptAnswer::Yes;
    }
    // A question with the confirmation icon and two buttons captioned with the two choices
    // (Yes and No of the answer); closing the question answers Cancel.
    virtual TPromptAnswer AskBetween(QWidget* parent, const QString& caption, const QString& text,
                                     const QString& yesCaption, const QString& noCaption)
    {
        (void)yesCaption;
        (void)noCaption;
        return AskYesNoCancel(parent, caption, text);
    }
    // A message with the information icon and an OK button.
    virtual void Inform(QWidget* parent, const QString& caption, const QString& text) = 0;
    // A message with the error icon and an OK button.
    virtual void ShowError(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual TFileAnswer AskFileName(QWidget* parent, const TFileQuestion& question) = 0;
    // An open dialog that takes several files: the chosen ones in the dialog's order,
    // none when cancelled.
    virtual QStringList AskFileNames(QWidget* parent, const TFileQuestion& question) = 0;
    // A one-line text question with a default answer; false when cancelled, else the
    // text entered is in `value`.
    virtual bool AskText(QWidget* parent, const QString& caption, const QString& prompt, QString& value) = 0;
};

class TMessageBoxPrompter : public TPrompter {
public:
    TPromptAnswer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) override;
    TPromptAnswer AskBetween(QWidget* parent, const QString& caption, const QString& text, const QString& yesCaption,
                             const QString& noCaption) override;
    void Inform(QWidget* parent, const QString& caption, const QString& text) override;
    void ShowError(QWidget* parent, const QString& caption, const QString& text) override;
    TFileAnswer AskFileName(QWidget* parent, const TFileQuestion& question) override;
    QStringList AskFileNames(QWidget* parent, const TFileQuestion& question) override;
    bool AskText(QWidget* parent, const QString& caption, const QString& prompt, QString& value) override;
};

// Answers from queues, remembering each question and message; an empty queue answers
// Cancel.
class TScriptedPrompter : public TPrompter {
public:
    std::deque<TPromptAnswer> Answers;
    QStringList Asked;
    QStringList Informed;  // texts of the information messages, in order
    QStringList Errors;    // texts of the error messages, in order
    std::deque<TFileAnswer> FileAnswers;
    std::deque<QStringList> FileListAnswers;
    std::vector<TFileQuestion> FileQuestions;
    // Text answers in order; an empty optional, or none left, cancels.
    std::deque<std::optional<QString>> TextAnswers;
    QStringList TextPrompts;   // "caption|prompt|default" of each text question
    QStringList ChoiceCaptions; // "yes|no" captions of each two-choice question

    TPromptAnswer AskBetween(QWidget* parent, const QString& caption, const QString& text, const QString& yesCaption,
                             const QString& noCaption) override
    {
        ChoiceCaptions << yesCaption + QLatin1Char('|') + noCaption;
        return AskYesNoCancel(parent, caption, text);
    }

    TPromptAnswer AskYesNoCancel(QWidget*, const QString&, const QString& text) override
    {
        Asked << text;
        if (Answers.empty())
            return TPromptAnswer::Cancel;
        const TPromptAnswer a = Answers.front();
        Answers.pop_front();
        return a;
    }
    void Inform(QWidget*, const QString&, const QString& text) override { Informed << text; }
    void ShowError(QWidget*, const QString&, const QString& text) override { Errors << text; }
    TFileAnswer AskFileName(QWidget*, const TFileQuestion& question) override
    {
        FileQuestions.push_back(question);
        if (FileAnswers.empty())
            return {};
        const TFileAnswer a = FileAnswers.front();
        FileAnswers.pop_front();
        return a;
    }
    QStringList AskFileNames(QWidget*, const TFileQuestion& question) override
    {
        FileQuestions.push_back(question);
        if (FileListAnswers.empty())
            return {};
        const QStringList a = FileListAnswers.front();
        FileListAnswers.pop_front();
        return a;
    }
    bool AskText(QWidget*, const QString& caption, const QString& prompt, QString& value) override
    {
        TextPrompts << caption + QLatin1Char('|') + prompt + QLatin1Char('|') + value;
        if (TextAnswers.empty())
            return false;
        const std::optional<QString> a = TextAnswers.front();
        TextAnswers.pop_front();
        if (!a)
            return false;
        value = *a;
        return true;
    }
};

// The prompter the windows use; the message box one unless another is set.
TPrompter& CurrentPrompter();
void SetCurrentPrompter(TPrompter* prompter); // null: back to the message box

} // namespace tarvok

// Questions the editor asks the user (Yes / No / Cancel). The desktop asks through a
// message box; tests script the answers.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>

class QWidget;

namespace tarvok {

enum class TPromptAnswer { Yes, No, Cancel };

class TPrompter {
public:
    virtual ~TPrompter() = default;
    // A question with the question icon and the buttons Yes, No and Cancel.
    virtual TPromptAnswer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text) = 0;
};

class TMessageBoxPrompter : public TPrompter {
public:
    TPromptAnswer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text) override;
};

// Answers from a queue, remembering each question; an empty queue answers Cancel.
class TScriptedPrompter : public TPrompter {
public:
    std::deque<TPromptAnswer> Answers;
    QStringList Asked;
    TPromptAnswer AskYesNoCancel(QWidget*, const QString&, const QString& text) override
    {
        Asked << text;
        if (Answers.empty())
            return TPromptAnswer::Cancel;
        const TPromptAnswer a = Answers.front();
        Answers.pop_front();
        return a;
    }
};

// The prompter the windows use; the message box one unless another is set.
TPrompter& CurrentPrompter();
void SetCurrentPrompter(TPrompter* prompter); // null: back to the message box

} // namespace tarvok

/*
 * Builds the text dialog by hand at fixed pixel positions and turns what was typed into a list of
 * lines. Each change in the editor recounts the lines through the same split that delivers the
 * result. The text entry runs one dialog per request and hands the lines over only when it is
 * accepted.
 */
#include "engine/control/widgets/strs_edit.h"

#include "platform/gdi/font_mapping.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace tarvok {

namespace {
constexpr int kClientWidth = 413;
constexpr int kClientHeight = 261;
} // namespace

TfrmStrings::TfrmStrings(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dodawanie tekstu"));
    // A dialog frame that cannot be resized; the controls sit at fixed places.
    setFixedSize(kClientWidth, kClientHeight);
    setSizeGripEnabled(false);
    QFont f;
    f.setFamily(MapFontFamily(QStringLiteral("MS Sans Serif")));
    // A size in pixels, not points, keeps the text in step with the fixed geometry at every screen
    // resolution.
    f.setPixelSize(11);
    setFont(f);

    redStrings = new QPlainTextEdit(this);
    redStrings->setObjectName(QStringLiteral("redStrings"));
    redStrings->setGeometry(8, 8, 393, 201);
    // The slot writes to lblCount, so nothing may put text into the editor before that label is
    // created below.
    connect(redStrings, &QPlainTextEdit::textChanged, this, &TfrmStrings::redStringsChange);

    lblCount = new QLabel(QStringLiteral("0 linii"), this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setGeometry(8, 4, 23, 13);
    lblCount->hide();

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(244, 228, 77, 25);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    // Esc rejects a QDialog by itself, as a cancel button does.
    btnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(328, 228, 77, 25);
    // An auto-default button becomes the default while focused; this keeps btnOK as the default.
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    if (!parent) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // With 1920 by 1040 pixels available from the origin, the centre is 959, 519 and the
            // dialog goes to 753, 389.
            move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
        }
    }
    redStrings->setFocus();
}

QStringList TfrmStrings::GetStrings() const
{
    QString text = redStrings->toPlainText();
    // Splitting an empty string would give one empty line instead of none.
    if (text.isEmpty())
        return {};
    // Only one final break is dropped: "a", break, break gives "a" and an empty line, and a lone
    // break gives one empty line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

void TfrmStrings::redStringsChange()
{
    const qsizetype n = GetStrings().size();
    QString caption = QString::asprintf("%d line", int(n));
    if (n != 1)
        caption += QLatin1Char('s');
    lblCount->setText(caption);
}

void TfrmStrings::btnClearClick() { redStrings->clear(); }

bool TDialogTextEntry::EnterText(QStringList& ALines)
{
    TfrmStrings dialog(m_parent);
    // Blocks until the dialog closes; on a cancel ALines stays as the caller passed it.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Replaces the caller's list. Accepting an empty editor still returns true, with no lines.
    ALines = dialog.Strings();
    return true;
}

} // namespace tarvok

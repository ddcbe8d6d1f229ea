/*
 * Packs a TClipboardContents into one QMimeData and hands that to Qt's clipboard, so all forms
 * change in a single step.
 */
#include "platform/sys/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tarvok {

QByteArray TClipboardContents::Format(const QString& AMimeType) const
{
    // The first entry of a type wins and case matters; an unlisted type gives an empty array.
    for (const auto& [type, bytes] : Formats)
        if (type == AMimeType)
            return bytes;
    return {};
}

bool TQtSystemClipboard::SetContents(const TClipboardContents& AContents)
{
    // The cast also fails for a null instance, and it comes first because
    // QGuiApplication::clipboard() needs a GUI application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    auto data = std::make_unique<QMimeData>();
    if (!AContents.Image.isNull())
        data->setImageData(AContents.Image);
    if (!AContents.Text.isEmpty())
        data->setText(AContents.Text);
    for (const auto& [type, bytes] : AContents.Formats)
        data->setData(type, bytes);
    // The clipboard takes the data over.
    clipboard->setMimeData(data.release());
    return true;
}

TSystemClipboard& DesktopClipboard()
{
    static TQtSystemClipboard clipboard;
    return clipboard;
}

} // namespace tarvok

/*
 * Measures header and sample texts with the view's own font and style and widens columns to suit.
 * FitFileDialogColumns builds the samples for a file dialog, from two sizes and the MIME type
 * names behind the filters, and passes them through FitColumn, which relies on FittedColumnWidth.
 */
#include "platform/ui/column_fit.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace tarvok {

int FittedColumnWidth(const QAbstractItemView& view, const QHeaderView& header, int column, const QStringList& samples)
{
    // The header's own hint is the floor, so an empty sample list still leaves room for the
    // caption.
    int width = header.sectionSizeHint(column);
    // The item delegate leaves the focus frame's margin and a pixel on each side of the
    // text; the grid line takes one more.
    const int margin = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) + 1;
    const QFontMetrics fm = view.fontMetrics();
    for (const QString& sample : samples)
        width = std::max(width, fm.horizontalAdvance(sample) + margin);
    return width;
}

int FitColumn(QAbstractItemView& view, QHeaderView& header, int column, const QStringList& samples)
{
    const int width = std::max(header.sectionSize(column), FittedColumnWidth(view, header, column, samples));
    header.resizeSection(column, width);
    return width;
}

void FitFileDialogColumns(QFileDialog& dialog, const QStringList& nameFilters)
{
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    // A dialog without Qt's own tree, or whose tree shows some other model, is left alone, because
    // the column numbers below hold only for QFileSystemModel.
    if (!tree || !model || tree->model() != model)
        return;
    // The columns of the file system model: name, size, type, date.
    constexpr int kSizeColumn = 1, kTypeColumn = 2;
    const QLocale locale = QLocale::system();
    // The first sample is 1023976 bytes, about 999.98 KiB, which has as many digits as a KiB value
    // below 1000 needs; the second is 99 MiB.
    const QStringList sizes{locale.formattedDataSize(999 * 1024 + 1000), locale.formattedDataSize(99 * 1024 * 1024)};
    QStringList types;
    const QMimeDatabase mimes;
    // Picks the extensions out of a filter: "(*.svg *.png)" yields svg and png, while "*.*" yields
    // nothing.
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
    for (const QString& filter : nameFilters)
        for (auto it = pattern.globalMatch(filter); it.hasNext();) {
            const QString ext = it.next().captured(1);
            // Matching by extension alone needs no real file, so a made-up name will do; unknown
            // extensions come back as the default type and are skipped.
            const QMimeType type = mimes.mimeTypeForFile(QStringLiteral("a.") + ext, QMimeDatabase::MatchExtension);
            if (!type.isDefault() && !types.contains(type.comment()))
                types << type.comment();
        }
    QHeaderView* header = tree->header();
    FitColumn(*tree, *header, kSizeColumn, sizes);
    FitColumn(*tree, *header, kTypeColumn, types);
}

} // namespace tarvok

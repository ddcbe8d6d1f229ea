#include "platform/ui/column_fit.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>

using namespace tarvok;

// The widths are checked against the view's own measure of what a cell and a title need
// (the delegates' and the header's size hints), not against the sizing's arithmetic.
TEST(ColumnFit, AColumnTakesItsTitleAndItsUsualValuesWholeAndAWiderOneStays)
{
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Nazwa obwodu lub urządzenia"), QStringLiteral("Data"),
                                     QStringLiteral("Lokalizacja")});
    const QStringList dates{QStringLiteral("2021-03-05"), QStringLiteral("2028-12-28")};
    QTableView view;
    view.setModel(&model);
    QHeaderView& header = *view.horizontalHeader();
    header.setSortIndicatorShown(true);
    for (const int c : {0, 1, 2})
        view.setColumnWidth(c, c == 2 ? 600 : 40);
    EXPECT_GE(FitColumn(view, header, 0, {}), header.sectionSizeHint(0));
    FitColumn(view, header, 1, dates);
    EXPECT_EQ(FitColumn(view, header, 2, dates), 600);
    EXPECT_EQ(view.columnWidth(2), 600);

    // The dates as rows: every cell the delegate draws fits the width taken before them.
    for (const QString& d : dates)
        model.appendRow({new QStandardItem, new QStandardItem(d), new QStandardItem});
    view.resize(900, 300);
    view.show();
    EXPECT_GE(view.columnWidth(0), header.sectionSizeHint(0));
    EXPECT_GE(view.columnWidth(1), header.sectionSizeHint(1));
    EXPECT_GE(view.columnWidth(1), static_cast<QAbstractItemView&>(view).sizeHintForColumn(1));
}

TEST(ColumnFit, TheFileDialogsSizeAndTypeColumnsShowTheirTitlesAndValues)
{
    const QStringList filters{QStringLiteral("Plik jpg (*.jpg)"), QStringLiteral("Bitmapa (*.bmp)"),
                              QStringLiteral("Wszystkie obsługiwane formaty (*.jpg *.jpeg *.bmp *.png *.pdf)")};
    QFileDialog dialog(nullptr, QString(), QDir::tempPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(filters);
    FitFileDialogColumns(dialog, filters);
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(tree, nullptr);
    dialog.show();
    QHeaderView* header = tree->header();
    // The size and type columns as the file list fills them, in rows of a model of their own.
    QStandardItemModel values(0, 4);
    const QLocale locale = QLocale::system();
    for (const qint64 bytes : {qint64(29184), qint64(1023 * 1000), qint64(12345678)})
        values.appendRow({new QStandardItem, new QStandardItem(locale.formattedDataSize(bytes)), new QStandardItem,
                          new QStandardItem});
    const QMimeDatabase mimes;
    for (const char* name : {"a.bmp", "a.jpg", "a.png", "a.pdf"})
        values.appendRow({new QStandardItem, new QStandardItem,
                          new QStandardItem(mimes.mimeTypeForFile(QString::fromLatin1(name),
                                                                  QMimeDatabase::MatchExtension).comment()),
                          new QStandardItem});
    QTreeView probe;
    probe.setFont(tree->font());
    probe.setModel(&values);
    for (const int c : {1, 2}) {
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << c;
        EXPECT_GE(header->sectionSize(c), static_cast<QAbstractItemView&>(probe).sizeHintForColumn(c)) << c;
    }
}

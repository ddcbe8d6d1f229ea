// The rows of a library panel's symbol list: one per library entry, sorted by name, each
// knowing its entry's index. The pictures are drawn only when a shown row asks for one and
// kept in a small cache bounded by bytes, so a library of a million entries costs its
// names and indexes, not a million pictures; a row's size never needs its picture.
#pragma once

#include <QAbstractListModel>
#include <QCache>
#include <QColor>
#include <QPixmap>
#include <QString>

#include <functional>
#include <vector>

namespace tarvok {

class TLibManager;

class TLibSymbolModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TLibSymbolModel(QObject* parent = nullptr);

    static constexpr int EntryRole = Qt::UserRole + 1;
    // The entry's name as listed, before any edit of the shown caption ends.
    static constexpr int NameRole = Qt::UserRole + 2;
    // The bytes of pictures held at most.
    static constexpr qsizetype kPictureBytes = qsizetype(8) << 20;

    // Lists every entry of the library (null: none). Pictures are side x side pixels,
    // drawn on the window colour; blank fills the picture of an entry that cannot be drawn.
    void Reset(TLibManager* lib, int side, const QColor& blank);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int EntryAt(int row) const;
    QString NameAt(int row) const;
    // The row listing that entry; -1 when none does.
    int RowOfEntry(int entry) const;
    // The entry's picture, drawn now unless the cache holds it.
    QPixmap Picture(int row) const;

    // Pictures drawn since the last Reset, and those the cache holds now.
    int PicturesDrawn() const { return FDrawn; }
    int PicturesHeld() const { return int(FPictures.count()); }

    // A caption edited in place: true keeps the new name, false leaves the old one shown.
    std::function<bool(int entry, const QString& oldName, const QString& newName)> OnRename;
    // An entry that could not be drawn; told once per entry between two Resets.
    std::function<void(const QString& name)> OnDrawFailed;

private:
    struct TRow {
        QString Name; // shares its text with the library's own
        int Entry = -1;
    };
    void placeRows(int from, int to);

    TLibManager* FLib = nullptr;
    int FSide = 32;
    QColor FBlank;
    std::vector<TRow> FRows;
    std::vector<int> FRowOfEntry;
    mutable QCache<int, QPixmap> FPictures; // by entry, cost in bytes
    mutable std::vector<bool> FFailed;      // by entry
    mutable int FDrawn = 0;
};

} // namespace tarvok

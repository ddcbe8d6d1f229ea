// A symbol library (.lib) held whole in memory: a 10-byte version tag, then named entries
// of shapes normalised to a unit box, each with its nominal size and key/value data.
// TLibManager lists, reads, adds, replaces, renames, moves and deletes entries, renders
// an entry as an icon, saves atomically and brings older libraries to the current layout.
// Shapes are stored in the records of the drawing file, in the layout the tag selects.
#pragma once

#include "engine/control/library/lib_error.h"
#include "engine/control/store/shape_store.h"
#include "engine/shapes/shape.h"
#include "engine/shapes/user_data.h"
#include "platform/gdi/bitmap24.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace tarvok {

class TMyCAD;

inline constexpr char kLibCurrentTag[] = "VEXALIBX.j";
// An unrelated library format of old: it can be held, but its entries cannot be read.
inline constexpr char kLibOldFormatTag[] = "VEXALIB2.1";
inline constexpr int kLibTagBytes = 10;

// What a library's tag says about its entries.
struct TLibVersion {
    const char* Tag;
    const char* RecordTag;   // the layout of the shape records
    bool UserData;           // entries carry the symbol's key/value data
};
// The row of that exact tag; null for any other text.
const TLibVersion* FindLibVersion(QStringView ATag);

// Tag tests of a file on disk; false for a file that cannot be read or is shorter than a tag.
// IsVEXALibFile holds for the versions the everyday reader serves ("e" and "i" excluded:
// those are upgraded on disk first).
bool IsVEXALibFile(const QString& AFileName);
bool IsVEXALibFileXE(const QString& AFileName);
bool IsVEXALibFileXH(const QString& AFileName);
bool IsVEXALibFileXI(const QString& AFileName);
bool IsOldVEXALibFile(const QString& AFileName);

// Where an icon draws an entry of that nominal size in a square of Square pixels.
struct TLibIconPlacement {
    double Zoom = 1;
    int Dx = 0;
    int Dy = 0;
    int Side = 0;   // the bitmap's width and height
};
TLibIconPlacement LibIconPlacement(int AWidth, int AHeight, double Square);

class TLibManager {
public:
    // An empty library: the current tag and no entries.
    TLibManager();
    // Loads the file; a library of an older version is brought to the current layout in
    // memory (the file changes when saved). When it cannot be loaded, the library is
    // empty, LibFileName stays empty and LastError says why.
    explicit TLibManager(const QString& AFileName);
    ~TLibManager();
    TLibManager(const TLibManager&) = delete;
    TLibManager& operator=(const TLibManager&) = delete;

    const QString& LibFileName() const { return FLibFileName; }
    bool IsOldLib = false;   // the library holds the old format; set by LoadFromOldFile
    // The windowless drawing that owns the shapes the library hands out; its zoom serves
    // the icons and its DiskFileVersion names the layout last read.
    TMyCAD& mcad() { return *m_cad; }

    // Loads the file as it stands (tag untouched). False, with the library unchanged,
    // for a file that cannot be read, has no known library tag or whose entries do not
    // lie whole one after the other.
    bool LoadFromFile(const QString& AFileName);
    // The same for a library of the old format, which is held but lists no entries.
    bool LoadFromOldFile(const QString& AFileName);
    bool LoadFromBytes(const QByteArray& AData, const QString& AFileName = QString());
    // Writes through a temporary file renamed over the target, in the current layout
    // (an older library is upgraded first). Modified is cleared only after the rename.
    bool SaveToFile(const QString& AFileName);
    void Clear();

    const QByteArray& LibStream() const { return FLibStream; }
    QString Tag() const;
    // Changed since it was loaded or last saved.
    bool Modified() const { return FModified; }
    // Why the last failed operation failed, in the engine's words and as data: one of the
    // library's own, or the placing of one of its symbols in a drawing
    // (TMyCAD::AddUserDefineShapefromLib notes that here).
    const QString& LastError() const { return FLastError; }
    const TLibError& LastFailure() const { return FFailure; }
    void NoteFailure(TLibError AWhy) { fail(std::move(AWhy)); }

    int cmbShapesCount() const { return int(m_entries.size()); }
    // Empty for an index out of range.
    QString GetCmbShapesNameByID(int AIndex) const;
    // The entry's first byte and its whole length; false when there is no such entry.
    bool GetExistShape(const QString& AName, int& Position, int& Size) const;

    // Reads an entry at its nominal size with its box at the origin. With IsconverttoLink
    // every TMyLinkPoint comes back as the centre of its box in ALinkPoints instead of as
    // a shape. The shapes belong to the caller; their owner is mcad(), so they must not
    // outlive the library. False (with LastError) for a missing or damaged entry.
    bool GetCmbShape(const QString& AName, TArrMyPoint& ALinkPoints, TUserData& AUserData, TShapeList& AShapes,
                     int& AWidth, int& AHeight, bool IsconverttoLink);
    // The readers named after each older version. Every reader follows the library's own
    // tag, so each of them reads every version alike.
    bool GetCmbShapeforX8(const QString& AName, TArrMyPoint& ALinkPoints, TUserData& AUserData, TShapeList& AShapes,
                          int& AWidth, int& AHeight, bool IsconverttoLink);
    bool GetCmbShapeforX9(const QString& AName, TArrMyPoint& ALinkPoints, TUserData& AUserData, TShapeList& AShapes,
                          int& AWidth, int& AHeight, bool IsconverttoLink);
    bool GetCmbShapeforXA(const QString& AName, TArrMyPoint& ALinkPoints, TUserData& AUserData, TShapeList& AShapes,
                          int& AWidth, int& AHeight, bool IsconverttoLink);
    bool GetCmbShapeforXE(const QString& AName, TArrMyPoint& ALinkPoints, TUserData& AUserData, TShapeList& AShapes,
                          int& AWidth, int& AHeight, bool IsconverttoLink);
    bool GetCmbShapeforXH(const QString& AName, TArrMyPoint& ALinkPoints, TUserData& AUserData, TShapeList& AShapes,
                          int& AWidth, int& AHeight, bool IsconverttoLink);
    bool GetCmbShapeforXI(const QString& AName, TArrMyPoint& ALinkPoints, TUserData& AUserData, TShapeList& AShapes,
                          int& AWidth, int& AHeight, bool IsconverttoLink);

    // Writes a new entry of the shapes (normalised; the shapes themselves are not
    // changed) at the end, or at a position where an entry starts.
    bool AppendNewShape(const QString& AName, const std::vector<TMyShape*>& AShapes, const TUserData& AUserData,
                        int BaseWidth, int BaseHeight);
    bool InsertNewShape(int Position, const QString& AName, const std::vector<TMyShape*>& AShapes,
                        const TUserData& AUserData, int BaseWidth, int BaseHeight);
    // The entry keeps its place; false when it does not exist.
    bool RepalceExistShape(const QString& AName, const std::vector<TMyShape*>& AShapes, const TUserData& AUserData,
                           int BaseWidth, int BaseHeight);
    // The entry's bytes stay as they are; only its name changes.
    bool RenameCmbShapeName(const QString& OldName, const QString& NewName);
    // Moves the entry before the reference entry, or to the first place when the
    // reference name is empty.
    bool MoveCmbShapeBeforeByName(const QString& AName, const QString& ARefName);
    bool DeleteShape(const QString& AName);
    // The entry drawn centred in a square of Square pixels on the background colour, link
    // points left out. False, with the bitmap cleared, for a missing or damaged entry.
    bool GetCmbShapeImage(const QString& AName, TBitmap24& ABitmap, TColor ABackground, double Square);

    // Rewrite every entry in the current layout and stamp the current tag; nothing to do
    // for a current library. Any of them serves any older version. The file name is not
    // used: the caller saves. False, with the library unchanged, when an entry is damaged.
    bool Upgradefromx6tox8(const QString& AFileName = QString());
    bool Upgradefromx8tox9(const QString& AFileName = QString());
    bool Upgradefromx9toxa(const QString& AFileName = QString());
    bool Upgradefromxatoxe(const QString& AFileName = QString());
    bool Upgradefromxetoxh(const QString& AFileName = QString());
    bool Upgradefromxhtoxi(const QString& AFileName = QString());
    bool Upgradefromxitoxj(const QString& AFileName = QString());

    // The largest library file read into memory.
    static constexpr qint64 kMaxLibraryBytes = qint64(1) << 30;

    struct TEntry {
        QString Name;
        int Pos = 0;    // the name length byte
        int Size = 0;   // 1 + name + 4 + entry size
        int Body = 0;   // the first byte after the entry size field
    };

private:
    struct TContent {
        TArrMyPoint LinkPoints;
        TUserData UserData;
        TShapeList Shapes;
        int32_t Width = 0;
        int32_t Height = 0;
    };
    // Fills the list of entries from the bytes; false (with the reason) when they do not
    // lie whole one after the other.
    static bool scan(const QByteArray& AData, std::vector<TEntry>& AEntries, TLibError& AError);
    // Scans the bytes again and indexes the names.
    void reindex();
    void indexNames();
    // Takes the bytes as the library when they hold one (LoadFromBytes' rules).
    bool adopt(QByteArray AData, const QString& AFileName);
    const TEntry* find(const QString& AName) const;
    bool fail(TLibError AWhy);
    bool readEntry(const TEntry& AEntry, bool Scale, bool ConvertLinks, TContent& AOut);
    // The decoded entry, from the last read when its bytes, the tag and the link flag are
    // still those it was read with; null (with LastError) for a damaged entry.
    const TContent* decoded(const TEntry& AEntry, bool ConvertLinks);
    bool readInto(const QString& AName, TArrMyPoint& ALinkPoints, TUserData& AUserData, TShapeList& AShapes,
                  int& AWidth, int& AHeight, bool IsconverttoLink);
    // The bytes of one entry in the current layout; Normalise maps the shapes' points
    // into the unit box first (shapes read unscaled are stored as they are).
    bool encodeEntry(const QString& AName, const std::vector<const TMyShape*>& AShapes, const TUserData& AUserData,
                     int32_t BaseWidth, int32_t BaseHeight, bool Normalise, QByteArray& AOut);
    bool writable();
    void splice(int Position, int RemoveBytes, const QByteArray& AInsert);
    bool upgrade();

    QString FLibFileName;
    QByteArray FLibStream;
    std::unique_ptr<TMyCAD> m_cad;
    std::vector<TEntry> m_entries;
    // The first entry of each name.
    QHash<QString, int> m_byName;
    bool FModified = false;
    QString FLastError;
    TLibError FFailure;
    // The entry read last and the bytes it was read from: a symbol placed many times over
    // is decoded once and handed out as copies. Its shapes belong to m_cad, declared
    // before it so that it goes first.
    struct TLastRead {
        QByteArray Bytes;
        QString Tag;
        bool ConvertLinks = false;
        TContent Content;
    };
    std::unique_ptr<TLastRead> m_lastRead;
};

} // namespace tarvok

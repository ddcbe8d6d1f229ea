// The library as a whole: its tag, the walk over its entries, loading and saving, and the
// edits that move entry bytes about without reading them (rename, move, delete). The walk
// is checked when a library is loaded, so every later walk runs over sound bytes.
#include "engine/control/library/symbol_library.h"

#include "engine/control/files/byte_stream.h"
#include "engine/control/mycad.h"
#include "platform/gdi/cp1250.h"
#include "platform/sys/file_writer.h"

#include <QFile>
#include <QLatin1StringView>

namespace tarvok {

namespace {
// clang-format off
constexpr TLibVersion kVersions[] = {
    {"VEXALIBX.j", "XP.j", true},
    {"VEXALIBX.i", "XP.i", true},
    {"VEXALIBX.h", "XP.h", true},
    {"VEXALIBX.e", "XP.e", true},
    {"VEXALIBX.a", "XP.a", true},
    {"VEXALIBX.9", "XP.9", true},
    {"VEXALIBX.8", "XP.8", true},
    {"VEXALIBX.7", "XP.7", false},
    {"VEXALIBX.6", "XP.6", false},
    {"VEXALIBX.3", "XP.4", false},
    {"VEXALIBX.2", "XP.2", false},
};
// clang-format on

// The first bytes of a file, or none when it cannot be read or is shorter.
QByteArray fileTag(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(kLibTagBytes);
    return head.size() == kLibTagBytes ? head : QByteArray();
}

bool tagIn(const QString& fileName, std::initializer_list<const char*> tags)
{
    const QByteArray tag = fileTag(fileName);
    if (tag.isEmpty())
        return false;
    for (const char* t : tags)
        if (tag == t)
            return true;
    return false;
}

bool readFile(const QString& fileName, QByteArray& data, TLibError& error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = TLibError::About(TLibErrorCode::CannotOpen, fileName, file.errorString());
        return false;
    }
    // Checked before reading, so an oversized file is not taken into memory; the limit of 2^30
    // bytes also keeps entry positions within int.
    if (file.size() > TLibManager::kMaxLibraryBytes) {
        error = TLibError::About(TLibErrorCode::TooLarge, fileName);
        error.Size = file.size();
        return false;
    }
    data = file.readAll();
    // readAll has no failure result of its own: it returns what it got, so a read that broke off
    // shows only here.
    if (file.error() != QFileDevice::NoError) {
        error = TLibError::About(TLibErrorCode::CannotRead, fileName, file.errorString());
        return false;
    }
    return true;
}
} // namespace

const TLibVersion* FindLibVersion(QStringView tag)
{
    for (const TLibVersion& v : kVersions)
        if (tag == QLatin1StringView(v.Tag))
            return &v;
    return nullptr;
}

// An h library passes both this test and IsVEXALibFileXH; the two do not exclude each other.
bool IsVEXALibFile(const QString& f)
{
    return tagIn(f, {"VEXALIBX.j", "VEXALIBX.h", "VEXALIBX.a", "VEXALIBX.9", "VEXALIBX.8", "VEXALIBX.7", "VEXALIBX.6",
                     "VEXALIBX.3", "VEXALIBX.2"});
}
bool IsVEXALibFileXE(const QString& f) { return tagIn(f, {"VEXALIBX.e"}); }
bool IsVEXALibFileXH(const QString& f) { return tagIn(f, {"VEXALIBX.h"}); }
bool IsVEXALibFileXI(const QString& f) { return tagIn(f, {"VEXALIBX.i"}); }
bool IsOldVEXALibFile(const QString& f) { return tagIn(f, {kLibOldFormatTag}); }

// ---- the library ----

TLibManager::TLibManager() : FLibStream(kLibCurrentTag, kLibTagBytes), m_cad(std::make_unique<TMyCAD>()) {}

TLibManager::TLibManager(const QString& AFileName) : TLibManager()
{
    if (LoadFromFile(AFileName) && Tag() != QLatin1StringView(kLibCurrentTag)) {
        // Whatever is added later is written in the current layout, so the entries
        // already there must be in it too.
        if (!upgrade()) {
            // Kept aside because the reset below clears the failure; the reset also empties the
            // file name and takes out the entries that could not be upgraded.
            const TLibError why = FFailure;
            LoadFromBytes(QByteArray(kLibCurrentTag, kLibTagBytes));
            fail(why);
        }
    }
}

// Defined here, where TMyCAD is complete; the header only declares it, and unique_ptr needs the
// whole type to delete it.
TLibManager::~TLibManager() = default;

bool TLibManager::fail(TLibError why)
{
    FFailure = std::move(why);
    FLastError = FFailure.Text();
    return false;
}

QString TLibManager::Tag() const
{
    return FLibStream.size() < kLibTagBytes ? QString() : QString::fromLatin1(FLibStream.constData(), kLibTagBytes);
}

// Walks from size field to size field without decoding the bodies. An entry at 10 named R1 with
// size 40 has its body at 10 + 1 + 2 + 4 = 17, a whole length of 47, and the next entry at 57. A
// known tag with nothing behind it is an empty library.
bool TLibManager::scan(const QByteArray& data, std::vector<TEntry>& entries, TLibError& error)
{
    entries.clear();
    const TLibVersion* v = FindLibVersion(QString::fromLatin1(data.constData(), std::min<qsizetype>(data.size(), kLibTagBytes)));
    // Width, height, the key/value count where entries have one, and the shape count.
    const int32_t minBody = 12 + (v && v->UserData ? 4 : 0);
    TByteReader r(data);
    r.Skip("library tag", kLibTagBytes);
    while (!r.Failed() && r.Remaining() > 0) {
        const size_t at = r.Pos();
        const uint8_t n = r.Byte("symbol name length");
        const QString name = r.Text("symbol name", n);
        const size_t sizeAt = r.Pos();
        const int32_t size = r.Int32("symbol size");
        if (r.Failed())
            break;
        // The comparison with minBody comes first: it rules out negative sizes, which the cast to
        // size_t would turn into huge ones.
        if (size < minBody || size_t(size) > r.Remaining()) {
            error = TLibError(TLibErrorCode::Damaged);
            error.Damage = TLibDamage::EntrySize;
            error.Size = size;
            error.EntryNo = int(entries.size());
            error.Symbol = name;
            error.Left = int64_t(r.Remaining());
            error.Offset = int64_t(sizeAt);
            entries.clear();
            return false;
        }
        entries.push_back({name, int(at), int(r.Pos() + size_t(size) - at), int(r.Pos())});
        r.Skip("symbol", size_t(size));
    }
    // A tag, name or size field cut short ends up here; entries found before it are given up too,
    // so a failed scan leaves no partial list.
    if (r.Failed()) {
        error = TLibError(TLibErrorCode::Damaged);
        error.Fault = r.Fault();
        error.Offset = int64_t(r.FailOffset());
        entries.clear();
        return false;
    }
    return true;
}

// Has to follow a change of FLibStream that shifts entries, as m_entries holds offsets into it. An
// old-format library skips the scan and lists nothing.
void TLibManager::reindex()
{
    TLibError ignored;
    if (IsOldLib || !scan(FLibStream, m_entries, ignored))
        m_entries.clear();
    indexNames();
}

void TLibManager::indexNames()
{
    m_byName.clear();
    m_byName.reserve(qsizetype(m_entries.size()));
    // From the last to the first, so that a name's first entry is the one kept.
    for (int i = int(m_entries.size()); i-- > 0;)
        m_byName.insert(m_entries[size_t(i)].Name, i);
}

// Exact, case-sensitive match; of entries sharing a name only the first is found, the others are
// reached by index. The pointer goes stale with the next reindex.
const TLibManager::TEntry* TLibManager::find(const QString& AName) const
{
    const auto it = m_byName.constFind(AName);
    return it == m_byName.cend() ? nullptr : &m_entries[size_t(it.value())];
}

bool TLibManager::LoadFromBytes(const QByteArray& AData, const QString& AFileName)
{
    // A deep copy: the caller's bytes may be borrowed.
    return adopt(QByteArray(AData.constData(), AData.size()), AFileName);
}

// The checks run on the argument and on locals, and the library's members are assigned only after
// the last of them, so refused bytes leave the library held as it was, apart from the noted
// failure.
bool TLibManager::adopt(QByteArray AData, const QString& AFileName)
{
    TLibError refused = TLibError::About(TLibErrorCode::NotALibrary, AFileName);
    if (AData.size() < kLibTagBytes)
        return fail(refused);
    const QString tag = QString::fromLatin1(AData.constData(), kLibTagBytes);
    refused.Tag = tag;
    if (tag == QLatin1StringView(kLibOldFormatTag)) {
        refused.Code = TLibErrorCode::OldFormat;
        return fail(refused);
    }
    if (!FindLibVersion(tag))
        return fail(refused);
    std::vector<TEntry> entries;
    TLibError why;
    if (!scan(AData, entries, why)) {
        why.Subject = AFileName;
        return fail(why);
    }
    // The entries just found are those of the bytes kept: no second scan.
    FLibStream = std::move(AData);
    m_entries = std::move(entries);
    IsOldLib = false;
    FLibFileName = AFileName;
    FModified = false;
    FLastError.clear();
    FFailure = TLibError();
    indexNames();
    return true;
}

bool TLibManager::LoadFromFile(const QString& AFileName)
{
    QByteArray data;
    TLibError why;
    if (!readFile(AFileName, data, why))
        return fail(why);
    return adopt(std::move(data), AFileName);
}

bool TLibManager::LoadFromOldFile(const QString& AFileName)
{
    QByteArray data;
    TLibError why;
    if (!readFile(AFileName, data, why))
        return fail(why);
    if (!data.startsWith(kLibOldFormatTag))
        return fail(TLibError::About(TLibErrorCode::NotOldFormat, AFileName));
    FLibStream = data;
    IsOldLib = true;
    FLibFileName = AFileName;
    FModified = false;
    FLastError.clear();
    FFailure = TLibError();
    // After IsOldLib is set: reindex reads the flag and then just empties the lists instead of
    // walking bytes of another layout.
    reindex();
    return true;
}

bool TLibManager::SaveToFile(const QString& AFileName)
{
    if (IsOldLib)
        return fail(TLibError(TLibErrorCode::OldFormatLocked));
    if (!upgrade())
        return false;
    // Ten bytes for ten, so no entry moves and the index stays valid without a rescan.
    FLibStream.replace(0, kLibTagBytes, QByteArray(kLibCurrentTag, kLibTagBytes));
    QString why;
    if (!WriteFileGivingReason(AFileName, FLibStream, why))
        return fail(TLibError::About(TLibErrorCode::CannotWrite, AFileName, why));
    FModified = false;
    return true;
}

// Also lifts the old-format lock on saving. The file name is kept, and the library counts as
// changed since the file may still hold entries.
void TLibManager::Clear()
{
    FLibStream = QByteArray(kLibCurrentTag, kLibTagBytes);
    IsOldLib = false;
    FModified = true;
    reindex();
}

QString TLibManager::GetCmbShapesNameByID(int AIndex) const
{
    return AIndex >= 0 && AIndex < cmbShapesCount() ? m_entries[size_t(AIndex)].Name : QString();
}

bool TLibManager::GetExistShape(const QString& AName, int& Position, int& Size) const
{
    const TEntry* e = find(AName);
    if (!e)
        return false;
    Position = e->Pos;
    Size = e->Size;
    return true;
}

// The last step of rename, move and delete. It rebuilds the index, so TEntry pointers and
// positions taken earlier must not be used after it.
void TLibManager::splice(int Position, int RemoveBytes, const QByteArray& AInsert)
{
    FLibStream.replace(Position, RemoveBytes, AInsert);
    FModified = true;
    reindex();
}

bool TLibManager::RenameCmbShapeName(const QString& OldName, const QString& NewName)
{
    const TEntry* e = find(OldName);
    if (!e)
        return fail(TLibError::ForSymbol(TLibErrorCode::NoSuchSymbol, OldName));
    // The length field is one byte, hence at most 255; cp1250 uses one byte a character, so the
    // cut cannot split one.
    const QByteArray name = ToCp1250(NewName).left(255);
    QByteArray head;
    head.append(char(uint8_t(name.size())));
    head.append(name);
    // Length byte plus name: for R1 at 10 with its body at 17, 17 - 4 - 10 = 3. The size field and
    // body stay, as the size does not count the name.
    const int oldHead = e->Body - 4 - e->Pos;
    splice(e->Pos, oldHead, head);
    return true;
}

bool TLibManager::MoveCmbShapeBeforeByName(const QString& AName, const QString& ARefName)
{
    const TEntry* e = find(AName);
    if (!e)
        return fail(TLibError::ForSymbol(TLibErrorCode::NoSuchSymbol, AName));
    int target = kLibTagBytes;
    if (!ARefName.isEmpty()) {
        const TEntry* ref = find(ARefName);
        if (!ref)
            return fail(TLibError::ForSymbol(TLibErrorCode::NoSuchSymbol, ARefName));
        // The target is counted after the entry's removal. Moving A (at 10, size 47) before C (at
        // 87) gives 87 - 47 = 40, where C starts once A is gone; when A lies behind the reference,
        // nothing shifts. An entry named as its own reference goes back to where it was.
        target = ref->Pos - (e->Pos < ref->Pos ? e->Size : 0);
    }
    const QByteArray bytes = FLibStream.mid(e->Pos, e->Size);
    // Removed directly rather than through splice, which would rescan with the entry absent; the
    // one rescan follows the insertion.
    FLibStream.remove(e->Pos, e->Size);
    splice(target, 0, bytes);
    return true;
}

bool TLibManager::DeleteShape(const QString& AName)
{
    const TEntry* e = find(AName);
    if (!e)
        return fail(TLibError::ForSymbol(TLibErrorCode::NoSuchSymbol, AName));
    // If another entry of the same name follows, the rescan makes it the one found by that name.
    splice(e->Pos, e->Size, QByteArray());
    return true;
}

} // namespace tarvok

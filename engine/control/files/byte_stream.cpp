/*
 * Reads typed fields from a block of bytes and writes them to an array or, in chunks, to a sink.
 * The reads check the remaining length before touching the data, and the first failure moves the
 * position to the end, so later reads yield zeros or empty texts. Texts that repeat can be
 * answered from a kept string, and passed data can be released while reading goes on. The writer
 * gathers bytes in a buffer for a sink; with an array there is no buffer and non-empty runs reach
 * putSlow, which appends them.
 */
#include "engine/control/files/byte_stream.h"

#include "engine/control/files/extended_float.h"
#include "platform/gdi/cp1250.h"
#include "platform/sys/huge_pages.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tarvok {

namespace {
template <typename T>
T load(const char* p)
{
    // Little-endian on every platform we build for; memcpy keeps unaligned reads legal.
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

QString decode(const char* p, size_t n)
{
    return FromCp1250(QByteArray::fromRawData(p, qsizetype(n)));
}

// The kept string when the bytes are the kept ones; else the bytes and their text kept.
template <typename MakeText>
QString keep(TByteReader::TKeptText& kept, const char* p, size_t n, MakeText text)
{
    // Only the bytes decide a match, not how they were decoded, so one kept text must serve one
    // kind of read: " A" loses its blank in FixedText but not in CountedText.
    if (kept.Size != n || (n > 0 && std::memcmp(kept.Bytes, p, n) != 0)) {
        kept.Bytes = p;
        kept.Size = n;
        kept.Text = text();
    }
    return kept.Text;
}
} // namespace

static_assert(sizeof(float) == 4 && sizeof(double) == 8, "IEEE floats expected");

// Null data counts as size 0, so a read of any bytes fails instead of following the pointer.
TByteReader::TByteReader(const char* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

TByteReader::TByteReader(const QByteArray& data) : TByteReader(data.constData(), size_t(data.size())) {}

bool TByteReader::FailAt(size_t offset, TReadFault fault)
{
    if (!m_failed) {
        m_failed = true;
        m_fault = std::move(fault);
        m_failOffset = offset;
        m_error = QStringLiteral("%1 at offset %2").arg(m_fault.Text()).arg(offset);
    }
    // Nothing remains after this, so the offset must be taken before; Fail passes the old position
    // by value.
    m_pos = m_size;
    return false;
}

bool TByteReader::Fail(TReadFault fault) { return FailAt(m_pos, std::move(fault)); }

bool TByteReader::endsEarly(size_t n, const char* what)
{
    // An earlier failure is already recorded, and the position is at the end by now, so only false
    // is returned.
    if (m_failed)
        return false;
    if (n > Remaining())
        return FailAt(m_pos, TReadFault(TReadFaultKind::EndsEarly, QLatin1String(what)));
    return true;
}

uint8_t TByteReader::outOfRange(const char* what, uint8_t value)
{
    FailAt(m_pos, TReadFault(TReadFaultKind::ValueOutOfRange, QLatin1String(what), value));
    return 0;
}

float TByteReader::notFinite(const char* what)
{
    FailAt(m_pos, TReadFault(TReadFaultKind::NotFinite, QLatin1String(what)));
    return 0;
}

int64_t TByteReader::Int64(const char* what)
{
    if (!need(8, what))
        return 0;
    const int64_t v = load<int64_t>(m_data + m_pos);
    m_pos += 8;
    return v;
}

double TByteReader::Double(const char* what)
{
    if (!need(8, what))
        return 0;
    const double v = load<double>(m_data + m_pos);
    // Checked before the position moves, so the recorded offset is that of the number's first
    // byte.
    if (!std::isfinite(v)) {
        FailAt(m_pos, TReadFault(TReadFaultKind::NotFinite, QLatin1String(what)));
        return 0;
    }
    m_pos += 8;
    return v;
}

float TByteReader::Extended(const char* what)
{
    if (!need(10, what))
        return 0;
    float v = 0;
    const TExtendedStatus status = DecodeExtended(reinterpret_cast<const uint8_t*>(m_data + m_pos), v);
    if (status != TExtendedStatus::Ok) {
        const TReadFaultKind why = status == TExtendedStatus::Overflow ? TReadFaultKind::FloatOverflow
                                 : status == TExtendedStatus::NotFinite ? TReadFaultKind::NotFinite
                                                                       : TReadFaultKind::BadExtended;
        FailAt(m_pos, TReadFault(why, QLatin1String(what)));
        return 0;
    }
    m_pos += 10;
    return v;
}

int32_t TByteReader::Count(const char* what, size_t minSize)
{
    // Reading the count moves the position, so its start is kept for the failures reported below.
    const size_t at = m_pos;
    const int32_t n = Int32(what);
    if (m_failed)
        return 0;
    if (n < 0) {
        FailAt(at, TReadFault(TReadFaultKind::CountNegative, QLatin1String(what), n));
        return 0;
    }
    if (minSize == 0) {
        // The budget is 4194304 for the whole reader: after a count of 3000000, a second one of
        // 3000000 is refused because 1194304 is left.
        if (n > m_zeroBudget) {
            FailAt(at, TReadFault(TReadFaultKind::CountTooLarge, QLatin1String(what), n));
            return 0;
        }
        m_zeroBudget -= n;
        return n;
    }
    // With 100 bytes left and elements of 8, a count of 12 passes (96) and 13 fails (104). The
    // product is taken in 64 bits, so it cannot wrap for element sizes up to 2^33.
    if (uint64_t(n) * minSize > Remaining()) {
        FailAt(at, TReadFault(TReadFaultKind::CountDoesNotFit, QLatin1String(what), n, int64_t(Remaining())));
        return 0;
    }
    return n;
}

QString TByteReader::CountedText(const char* what)
{
    // A stored length of 0x105 reads 5 bytes. If the length itself cannot be read it is 0, and
    // take then fails because the reader has failed.
    const size_t n = size_t(uint32_t(Int32(what)) & 0xFFu);
    const char* p = nullptr;
    return take(n, what, p) ? decode(p, n) : QString();
}

QString TByteReader::CountedText(const char* what, TKeptText& kept)
{
    const size_t n = size_t(uint32_t(Int32(what)) & 0xFFu);
    const char* p = nullptr;
    if (!take(n, what, p))
        return {};
    return keep(kept, p, n, [&] { return decode(p, n); });
}

namespace {
// The text of a fixed field without its leading and trailing bytes at or below 0x20.
QString trimmedText(const char* p, size_t width)
{
    size_t b = 0;
    size_t e = width;
    // A field of blanks alone brings b up to e and gives an empty text.
    while (b < e && uint8_t(p[b]) <= 0x20)
        ++b;
    while (e > b && uint8_t(p[e - 1]) <= 0x20)
        --e;
    return decode(p + b, e - b);
}
} // namespace

QString TByteReader::FixedText(const char* what, int width)
{
    const char* p = nullptr;
    // A negative width gives an empty text without failing the reader or moving it; it is tested
    // before the cast, which would turn it into a huge size.
    if (width < 0 || !take(size_t(width), what, p))
        return {};
    return trimmedText(p, size_t(width));
}

QString TByteReader::FixedText(const char* what, int width, TKeptText& kept)
{
    const char* p = nullptr;
    if (width < 0 || !take(size_t(width), what, p))
        return {};
    const size_t n = size_t(width);
    return keep(kept, p, n, [&] { return trimmedText(p, n); });
}

QString TByteReader::FixedText(const char* what, int width, TKeptTexts& kept)
{
    const char* p = nullptr;
    if (width < 0 || !take(size_t(width), what, p))
        return {};
    const size_t n = size_t(width);
    // The whole untrimmed field is the key, so "AB " and " AB" take two entries though both give
    // "AB".
    for (const TKeptTexts::TEntry& e : kept.m_entries)
        if (size_t(e.Bytes.size()) == n && std::memcmp(e.Bytes.constData(), p, n) == 0)
            return e.Text;
    QString text = trimmedText(p, n);
    if (kept.m_entries.size() < TKeptTexts::kMaxKept)
        kept.m_entries.push_back({QByteArray(p, qsizetype(n)), text});
    return text;
}

QString TByteReader::Text(const char* what, int n)
{
    const char* p = nullptr;
    if (n < 0 || !take(size_t(n), what, p))
        return {};
    return decode(p, size_t(n));
}

QByteArray TByteReader::RawBytes(const char* what, size_t n)
{
    const char* p = nullptr;
    if (!take(n, what, p))
        return {};
    // The result is valid only as long as the reader's data, so a caller keeping it beyond
    // GiveBackBefore for that range needs a copy.
    return QByteArray::fromRawData(p, qsizetype(n));
}

bool TByteReader::GiveBackBefore(size_t offset)
{
    // Steps of two huge pages: few system calls, and no huge page is split.
    constexpr size_t kStep = 2 * kHugePageBytes;
    // Bytes not yet read are never released: an offset past the position is refused.
    if (!m_mayGiveBack || offset > m_pos || offset < m_givenBack + kStep)
        return false;
    // Up to the last huge page boundary before the offset, so that the next step starts
    // where this one ended.
    const uintptr_t base = uintptr_t(m_data);
    // Page boundaries belong to addresses, not offsets, so the base is added before rounding down.
    const uintptr_t end = (base + offset) & ~uintptr_t(kHugePageBytes - 1);
    if (end <= base + m_givenBack)
        return false;
    ReleaseHugePages(const_cast<char*>(m_data) + m_givenBack, size_t(end - base) - m_givenBack);
    m_givenBack = size_t(end - base);
    // Its pointer may lie in the released range, and the next comparison would read there. Callers
    // must reset their own TKeptText on true; TKeptTexts holds copies and survives.
    m_repeated = {};
    return true;
}

void TByteReader::Skip(const char* what, size_t n)
{
    if (need(n, what))
        m_pos += n;
}

// ---- writer ----

TByteWriter::TByteWriter(TByteSink& sink)
    : m_sink(&sink), m_buf(new char[kChunkBytes]), m_cur(m_buf.get()), m_end(m_buf.get() + kChunkBytes)
{
}

// The result of this last flush is lost, so a caller that must know whether all bytes arrived
// calls Flush itself first.
TByteWriter::~TByteWriter() { Flush(); }

bool TByteWriter::Fail(const QString& why)
{
    if (!m_failed) {
        m_failed = true;
        m_error = why;
    }
    return false;
}

void TByteWriter::hand(const char* data, size_t n)
{
    if (n == 0 || m_sinkFailed)
        return;
    // Size counts only accepted bytes; after one refusal the sink is not called again.
    if (!m_sink->Put(data, n))
        m_sinkFailed = true;
    else
        m_handed += n;
}

bool TByteWriter::Flush()
{
    if (m_sink) {
        hand(m_buf.get(), size_t(m_cur - m_buf.get()));
        // The buffer is emptied even when the sink refused, so later writes still have room and
        // are simply dropped.
        m_cur = m_buf.get();
    }
    return !m_sinkFailed;
}

void TByteWriter::putSlow(const char* data, size_t n)
{
    if (m_out) {
        m_out->append(data, qsizetype(n));
        return;
    }
    // Fill the buffer, hand it on, and keep the rest; a run longer than a chunk goes to
    // the sink straight.
    const size_t room = size_t(m_end - m_cur);
    // Callers come here only when the run does not fit, so n is at least the room. With 10 bytes
    // free and a run of 100, 10 complete the chunk and 90 start the next.
    std::memcpy(m_cur, data, room);
    m_cur = m_end;
    data += room;
    n -= room;
    Flush();
    // The buffer was just flushed, so the direct hand-over keeps the bytes in order; a shorter
    // rest fits the empty buffer.
    if (n >= kChunkBytes) {
        hand(data, n);
        return;
    }
    std::memcpy(m_cur, data, n);
    m_cur += n;
}

void TByteWriter::CountedText(const QString& text)
{
    char b[255];
    // The length written is that of the encoded bytes, not of the string's characters.
    const size_t n = ToCp1250(text, b, sizeof b);
    Int32(int32_t(n));
    put(b, n);
}

void TByteWriter::FixedText(const QString& text, int width)
{
    if (width <= 0)
        return;
    char b[256];
    size_t n = 0;
    if (size_t(width) <= sizeof b) {
        n = ToCp1250(text, b, size_t(width));
        put(b, n);
    } else {
        QByteArray e = ToCp1250(text);
        e.truncate(width);
        n = size_t(e.size());
        put(e.constData(), n);
    }
    // The buffer held the text until now, so it is blanked only after the text was put. Width 300
    // with a text of 4 bytes pads 296, as 256 and then 40.
    std::memset(b, ' ', sizeof b);
    for (size_t left = size_t(width) - n; left > 0;) {
        const size_t k = std::min(left, sizeof b);
        put(b, k);
        left -= k;
    }
}

void TByteWriter::Text(const QString& text, int n)
{
    char b[255];
    // No length or padding is written, so the reader must know the size from elsewhere. An n of
    // 300 allows 44 bytes, and -1 allows 255.
    put(b, ToCp1250(text, b, std::min(size_t(n & 0xFF), sizeof b)));
}

} // namespace tarvok

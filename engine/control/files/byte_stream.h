// Bounded reading and plain writing of the bytes of the drawing formats: little-endian
// integers, IEEE floats, 80-bit floats, counted and fixed texts in code page 1250. The
// reader never reads past its end and never trusts a count: a count times the smallest
// size of its elements must fit in what remains. Its first failure sticks (later reads
// give zeros) and names the field and its offset, so callers check once per record.
#pragma once

#include "engine/control/files/read_fault.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace tarvok {

struct TRecordLayout;

class TByteReader {
public:
    TByteReader(const char* data, size_t size);
    // The array must outlive the reader; its bytes are not copied.
    explicit TByteReader(const QByteArray& data);

    size_t Pos() const { return m_pos; }
    size_t Size() const { return m_size; }
    size_t Remaining() const { return m_size - m_pos; }
    const char* Data() const { return m_data; }
    bool Failed() const { return m_failed; }
    // "<what>: <why> at offset <n>" for the first failure; empty while none happened.
    const QString& Error() const { return m_error; }
    // The first failure in parts: what failed and why, as a code with its values and as
    // its sentence ("<what>: <why>"), and the offset.
    const TReadFault& Fault() const { return m_fault; }
    QString FailReason() const { return m_fault.Text(); }
    size_t FailOffset() const { return m_failOffset; }
    // Records a failure at an offset (the current position by default); only the first
    // failure is kept. Always false, so that callers can return it.
    bool Fail(TReadFault fault);
    bool FailAt(size_t offset, TReadFault fault);

    // The fields every record reads many of are read here, without a call per field.
    uint8_t Byte(const char* what)
    {
        if (!need(1, what))
            return 0;
        return uint8_t(m_data[m_pos++]);
    }
    bool Bool(const char* what) { return Byte(what) != 0; }   // one byte: 0 false, anything else true
    int32_t Int32(const char* what)
    {
        if (!need(4, what))
            return 0;
        // Little-endian on every platform we build for; memcpy keeps unaligned reads legal.
        int32_t v;
        std::memcpy(&v, m_data + m_pos, 4);
        m_pos += 4;
        return v;
    }
    int64_t Int64(const char* what);
    double Double(const char* what); // finite only
    float Single(const char* what)   // finite only
    {
        if (!need(4, what))
            return 0;
        float v;
        std::memcpy(&v, m_data + m_pos, 4);
        if (!std::isfinite(v))
            return notFinite(what);
        m_pos += 4;
        return v;
    }
    float Extended(const char* what);
    // A byte holding an ordinal below `count`.
    uint8_t Enum(const char* what, int count)
    {
        if (!need(1, what))
            return 0;
        const uint8_t v = uint8_t(m_data[m_pos]);
        if (int(v) >= count)
            return outOfRange(what, v);
        ++m_pos;
        return v;
    }
    // An int32 count of elements of at least `minSize` bytes each, that fit in what
    // remains. Elements of no bytes at all draw on a budget shared by the whole reader.
    int32_t Count(const char* what, size_t minSize);
    // An int32 length, of which only the low byte counts, then that many bytes.
    QString CountedText(const char* what);
    // The bytes and the string of a text read before. A read given one returns its string
    // for the same bytes (sharing the characters instead of a copy per record) and keeps
    // what it read otherwise. The bytes point into the reader's data.
    struct TKeptText {
        const char* Bytes = nullptr;
        size_t Size = 0;
        QString Text;
    };
    QString CountedText(const char* what, TKeptText& kept);
    // A counted text that most records repeat (a font name), kept by the reader.
    QString RepeatedCountedText(const char* what) { return CountedText(what, m_repeated); }
    // N bytes, decoded, with leading and trailing bytes at or below 0x20 trimmed.
    QString FixedText(const char* what, int width);
    QString FixedText(const char* what, int width, TKeptText& kept);
    // Fixed texts of a few values that recur in any order (the class names of records), each
    // kept with a copy of its bytes: a value read before gives its string again, and the
    // bytes read may be given back meanwhile.
    class TKeptTexts {
    public:
        // Values beyond this many are decoded every time.
        static constexpr size_t kMaxKept = 32;

    private:
        friend class TByteReader;
        struct TEntry {
            QByteArray Bytes;
            QString Text;
        };
        std::vector<TEntry> m_entries;
    };
    QString FixedText(const char* what, int width, TKeptTexts& kept);
    // N bytes decoded as they stand.
    QString Text(const char* what, int n);
    // N bytes, not copied: the result points into the reader's data.
    QByteArray RawBytes(const char* what, size_t n);
    void Skip(const char* what, size_t n);

    // The owner of the data (a buffer read from a file) lets the reader give the bytes it
    // has passed back to the system as it goes, so that a large file and what is read
    // from it are not held in full at the same time.
    void AllowGivingBack() { m_mayGiveBack = true; }
    // Gives back what lies before the offset (in steps of a few MB; nothing unless
    // allowed). Texts kept by callers may point there: true when they must forget them.
    bool GiveBackBefore(size_t offset);

    // The layout of the shape records being read (from the file's version tag); none
    // while the tag is not one the records know.
    const TRecordLayout* Layout = nullptr;

    // Values the records read beyond what any drawing can use and kept in range instead
    // (pen widths): how many, and the first few in words, for the load to report.
    int ClampedCount = 0;
    QStringList Clamped;

    // How many zero-byte elements (points of records without coordinates) one reader may
    // hand out in all.
    static constexpr int64_t kZeroSizeBudget = int64_t(1) << 22;

private:
    // m_pos never passes m_size: a failure moves it to the end.
    bool need(size_t n, const char* what)
    {
        if (!m_failed && n <= m_size - m_pos) [[likely]]
            return true;
        return endsEarly(n, what);
    }
    bool endsEarly(size_t n, const char* what);
    // The next n bytes, which the reader then stands after; false (and no bytes) when fewer
    // are left.
    bool take(size_t n, const char* what, const char*& AAt)
    {
        if (!need(n, what))
            return false;
        AAt = m_data + m_pos;
        m_pos += n;
        return true;
    }
    // Record the failure at the current position; zero.
    uint8_t outOfRange(const char* what, uint8_t value);
    float notFinite(const char* what);

    const char* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_failed = false;
    QString m_error;
    TReadFault m_fault;
    size_t m_failOffset = 0;
    int64_t m_zeroBudget = kZeroSizeBudget;
    TKeptText m_repeated;
    bool m_mayGiveBack = false;
    size_t m_givenBack = 0;
};

// Where a streaming writer's bytes go, a chunk at a time: a file being written.
class TByteSink {
public:
    virtual ~TByteSink() = default;
    // Takes the next n bytes; false when they could not be written (the sink keeps why).
    virtual bool Put(const char* data, size_t n) = 0;
};

class TByteWriter {
public:
    // Appends to `out`.
    explicit TByteWriter(QByteArray& out) : m_out(&out) {}
    // Gathers the bytes in a buffer of its own and hands them to `sink` a chunk at a time,
    // so that a large file is never held whole. The sink must outlive the writer.
    explicit TByteWriter(TByteSink& sink);
    // Hands what is still gathered to the sink (see Flush).
    ~TByteWriter();
    TByteWriter(const TByteWriter&) = delete;
    TByteWriter& operator=(const TByteWriter&) = delete;

    // The bytes in `out` (its earlier ones too), or all those written to the sink.
    size_t Size() const { return m_out ? size_t(m_out->size()) : m_handed + size_t(m_cur - m_buf.get()); }
    bool Failed() const { return m_failed; }
    const QString& Error() const { return m_error; }
    // A record that cannot be written; only the first reason is kept. Always false.
    bool Fail(const QString& why);
    // The sink refused bytes: they and all later ones are dropped, so the caller may stop.
    bool SinkFailed() const { return m_sinkFailed; }
    // Hands the gathered bytes to the sink; false once the sink refused any. Nothing to do
    // for a writer appending to an array.
    bool Flush();

    void Byte(uint8_t v)
    {
        if (m_cur != m_end) [[likely]]
            *m_cur++ = char(v);
        else
            putSlow(reinterpret_cast<const char*>(&v), 1);
    }
    void Bool(bool v) { Byte(v ? 1 : 0); }
    void Int32(int32_t v) { put(&v, 4); }
    void Int64(int64_t v) { put(&v, 8); }
    // A value that is not finite is written as 0: the readers refuse such values, and one
    // bad number must not make a whole drawing unreadable.
    void Double(double v)
    {
        const double d = std::isfinite(v) ? v : 0.0;
        put(&d, 8);
    }
    void Single(float v)
    {
        const float f = std::isfinite(v) ? v : 0.0f;
        put(&f, 4);
    }
    // The encoded text cut to 255 bytes, so that the readers' one-byte length matches.
    void CountedText(const QString& text);
    // The encoded text padded with blanks and cut to `width` bytes.
    void FixedText(const QString& text, int width);
    // The first n bytes of the encoded text (n taken modulo 256); fewer when it is shorter.
    void Text(const QString& text, int n);
    void Bytes(const char* data, size_t n) { put(data, n); }
    void Bytes(const QByteArray& data) { put(data.constData(), size_t(data.size())); }

    // What a streaming writer gathers before it hands the bytes on.
    static constexpr size_t kChunkBytes = 256 * 1024;

private:
    // Little-endian on every platform we build for, as the reader expects.
    void put(const void* data, size_t n)
    {
        if (size_t(m_end - m_cur) >= n) [[likely]] {
            // The buffer is null while appending to an array: no copy of nothing there.
            if (n > 0)
                std::memcpy(m_cur, data, n);
            m_cur += n;
        } else {
            putSlow(static_cast<const char*>(data), n);
        }
    }
    // Appends to the array, or makes room in the buffer first.
    void putSlow(const char* data, size_t n);
    void hand(const char* data, size_t n);

    // Appending: m_out, and no buffer (m_cur == m_end). Streaming: the buffer [m_buf,
    // m_end), filled up to m_cur.
    QByteArray* m_out = nullptr;
    TByteSink* m_sink = nullptr;
    std::unique_ptr<char[]> m_buf;
    char* m_cur = nullptr;
    char* m_end = nullptr;
    size_t m_handed = 0;
    bool m_sinkFailed = false;
    bool m_failed = false;
    QString m_error;
};

} // namespace tarvok

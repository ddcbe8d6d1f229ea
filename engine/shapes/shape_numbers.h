// A list of shape numbers: a shape's children and attached lines, and the lists the control
// builds from them. A shape lists a handful at most in nearly every drawing, so up to
// kInline numbers live in the list itself, inside the shape's first cache line: renumbering
// a drawing of a million shapes then reads and writes one line per shape instead of also
// fetching a heap buffer for each. A longer list keeps its numbers on the heap, as a
// std::vector would; the operations are std::vector's, with the same meaning.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace tarvok {

class TShapeNumbers {
public:
    using value_type = uint32_t;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    using reference = uint32_t&;
    using const_reference = const uint32_t&;
    using pointer = uint32_t*;
    using const_pointer = const uint32_t*;
    using iterator = uint32_t*;
    using const_iterator = const uint32_t*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    // As many as fit beside the count in the room of a std::vector.
    static constexpr uint32_t kInline = 5;

    TShapeNumbers() noexcept = default;
    explicit TShapeNumbers(size_t ACount, uint32_t AValue = 0) { assign(ACount, AValue); }
    TShapeNumbers(std::initializer_list<uint32_t> AList) { assign(AList.begin(), AList.end()); }
    template <class It, class = std::enable_if_t<!std::is_integral_v<It>>>
    TShapeNumbers(It AFirst, It ALast)
    {
        assign(AFirst, ALast);
    }
    TShapeNumbers(const TShapeNumbers& o) { assign(o.begin(), o.end()); }
    TShapeNumbers(TShapeNumbers&& o) noexcept { take(o); }
    ~TShapeNumbers() { release(); }

    TShapeNumbers& operator=(const TShapeNumbers& o)
    {
        if (this != &o)
            assign(o.begin(), o.end());
        return *this;
    }
    TShapeNumbers& operator=(TShapeNumbers&& o) noexcept
    {
        if (this != &o) {
            release();
            take(o);
        }
        return *this;
    }
    TShapeNumbers& operator=(std::initializer_list<uint32_t> AList)
    {
        assign(AList.begin(), AList.end());
        return *this;
    }

    size_t size() const { return m_count & kCountMask; }
    bool empty() const { return size() == 0; }
    size_t capacity() const { return onHeap() ? m_words[2] : kInline; }
    static constexpr size_t max_size() { return kCountMask; }
    uint32_t* data() { return onHeap() ? heap() : m_words; }
    const uint32_t* data() const { return onHeap() ? heap() : m_words; }

    iterator begin() { return data(); }
    iterator end() { return data() + size(); }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    uint32_t& operator[](size_t i) { return data()[i]; }
    const uint32_t& operator[](size_t i) const { return data()[i]; }
    uint32_t& front() { return data()[0]; }
    const uint32_t& front() const { return data()[0]; }
    uint32_t& back() { return data()[size() - 1]; }
    const uint32_t& back() const { return data()[size() - 1]; }

    void reserve(size_t ACount)
    {
        if (ACount > capacity())
            grow(ACount);
    }
    void clear() { setSize(0); }
    void push_back(uint32_t v)
    {
        const size_t n = size();
        if (n == capacity())
            grow(n + 1);
        data()[n] = v;
        setSize(n + 1);
    }
    uint32_t& emplace_back(uint32_t v)
    {
        push_back(v);
        return back();
    }
    void pop_back() { setSize(size() - 1); }
    void resize(size_t ACount, uint32_t AValue = 0)
    {
        const size_t n = size();
        if (ACount > n) {
            reserve(ACount);
            std::fill(data() + n, data() + ACount, AValue);
        }
        setSize(ACount);
    }
    void assign(size_t ACount, uint32_t AValue)
    {
        clear();
        resize(ACount, AValue);
    }
    template <class It, class = std::enable_if_t<!std::is_integral_v<It>>>
    void assign(It AFirst, It ALast)
    {
        clear();
        if constexpr (std::is_base_of_v<std::forward_iterator_tag, typename std::iterator_traits<It>::iterator_category>) {
            const size_t n = size_t(std::distance(AFirst, ALast));
            reserve(n);
            std::copy(AFirst, ALast, data());
            setSize(n);
        } else {
            for (; AFirst != ALast; ++AFirst)
                push_back(uint32_t(*AFirst));
        }
    }
    void assign(std::initializer_list<uint32_t> AList) { assign(AList.begin(), AList.end()); }
    iterator insert(const_iterator APos, uint32_t v) { return insert(APos, size_t(1), v); }
    iterator insert(const_iterator APos, size_t ACount, uint32_t v)
    {
        const size_t at = size_t(APos - begin()), n = size();
        reserve(n + ACount);
        uint32_t* d = data();
        std::move_backward(d + at, d + n, d + n + ACount);
        std::fill(d + at, d + at + ACount, v);
        setSize(n + ACount);
        return d + at;
    }
    template <class It, class = std::enable_if_t<!std::is_integral_v<It>>>
    iterator insert(const_iterator APos, It AFirst, It ALast)
    {
        // Through a copy: the numbers may come from this very list.
        const TShapeNumbers added(AFirst, ALast);
        const size_t at = size_t(APos - begin()), n = size(), k = added.size();
        reserve(n + k);
        uint32_t* d = data();
        std::move_backward(d + at, d + n, d + n + k);
        std::copy(added.begin(), added.end(), d + at);
        setSize(n + k);
        return d + at;
    }
    iterator erase(const_iterator APos) { return erase(APos, APos + 1); }
    iterator erase(const_iterator AFirst, const_iterator ALast)
    {
        uint32_t* d = data();
        const size_t from = size_t(AFirst - d), to = size_t(ALast - d), n = size();
        std::move(d + to, d + n, d + from);
        setSize(n - (to - from));
        return d + from;
    }
    void swap(TShapeNumbers& o) noexcept
    {
        TShapeNumbers t(std::move(o));
        o = std::move(*this);
        *this = std::move(t);
    }
    friend void swap(TShapeNumbers& a, TShapeNumbers& b) noexcept { a.swap(b); }

    // As std::erase and std::erase_if do for a std::vector.
    friend size_t erase(TShapeNumbers& AList, uint32_t v)
    {
        return erase_if(AList, [v](uint32_t x) { return x == v; });
    }
    template <class Pred>
    friend size_t erase_if(TShapeNumbers& AList, Pred APred)
    {
        const auto kept = std::remove_if(AList.begin(), AList.end(), APred);
        const size_t gone = size_t(AList.end() - kept);
        AList.erase(kept, AList.end());
        return gone;
    }

    friend bool operator==(const TShapeNumbers& a, const TShapeNumbers& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend auto operator<=>(const TShapeNumbers& a, const TShapeNumbers& b)
    {
        return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr uint32_t kHeapBit = 0x80000000u;
    static constexpr uint32_t kCountMask = kHeapBit - 1;

    bool onHeap() const { return (m_count & kHeapBit) != 0; }
    // On the heap the first two words hold the buffer's address and the third its room.
    uint32_t* heap() const
    {
        uint32_t* p;
        std::memcpy(&p, m_words, sizeof p);
        return p;
    }
    void setSize(size_t n) { m_count = (m_count & kHeapBit) | uint32_t(n); }
    void release() noexcept
    {
        if (onHeap())
            ::operator delete(heap());
        m_count = 0;
    }
    // Leaves o empty and inline.
    void take(TShapeNumbers& o) noexcept
    {
        std::memcpy(m_words, o.m_words, sizeof m_words);
        m_count = o.m_count;
        o.m_count = 0;
    }
    // Moves the numbers to a heap buffer of at least ACount, room for growth included.
    // Kept out of line so that push_back stays small enough to inline everywhere.
#if defined(__GNUC__)
    __attribute__((noinline))
#elif defined(_MSC_VER)
    __declspec(noinline)
#endif
    void grow(size_t ACount)
    {
        if (ACount > max_size())
            throw std::length_error("shape number list too long");
        const size_t room = std::min<size_t>(max_size(), std::max<size_t>({ACount, capacity() * 2, 8}));
        auto* buffer = static_cast<uint32_t*>(::operator new(room * sizeof(uint32_t)));
        const size_t n = size();
        std::copy(data(), data() + n, buffer);
        release();
        std::memcpy(m_words, &buffer, sizeof buffer);
        m_words[2] = uint32_t(room);
        m_count = kHeapBit | uint32_t(n);
    }

    alignas(uint32_t*) uint32_t m_words[kInline] = {};
    uint32_t m_count = 0;
};
static_assert(sizeof(TShapeNumbers) == 24);

} // namespace tarvok

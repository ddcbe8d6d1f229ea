// Where a shape keeps what it measured last (a text layout, an outline) so that the next
// paint of the same shape need not measure again. Most shapes of a large drawing are never
// painted, or are measured only through estimates, so the memo is made at its first use
// and costs a pointer until then. A copy of the shape starts without one.
#pragma once

#include <memory>
#include <utility>

namespace tarvok {

template <class T>
class TMemoSlot {
public:
    TMemoSlot() = default;
    TMemoSlot(const TMemoSlot&) {}
    TMemoSlot& operator=(const TMemoSlot&)
    {
        m_memo.reset();
        return *this;
    }

    explicit operator bool() const { return m_memo != nullptr; }
    T& operator*() const { return *m_memo; }
    T* operator->() const { return m_memo.get(); }
    // The memo, made empty when there is none yet.
    T& Get()
    {
        if (!m_memo)
            m_memo = std::make_unique<T>();
        return *m_memo;
    }
    T& Emplace(T&& AMemo)
    {
        if (m_memo)
            *m_memo = std::move(AMemo);
        else
            m_memo = std::make_unique<T>(std::move(AMemo));
        return *m_memo;
    }

private:
    std::unique_ptr<T> m_memo;
};

} // namespace tarvok

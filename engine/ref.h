// Reference counting for engine objects: nodes, and what a node keeps as its user object.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// An object whose lifetime is its reference count. Engine thread only; the count is not atomic.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    // Deletes the object when the last reference goes.
    void release() {
        if (--refs_ == 0) delete this;
    }
    int getReferenceCount() const { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    int refs_ = 0;
};

// An owning reference. Turns into a plain pointer only where it outlives the expression, so a
// freshly made object cannot be left behind in a plain pointer by mistake.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    template <class U> RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr() {
        if (p_) p_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const& { return p_; }
    operator T*() && = delete;

    // Hands the reference over to the caller.
    T* detach() { return std::exchange(p_, nullptr); }

private:
    T* p_ = nullptr;
};

template <class T, class U> bool operator==(const RefPtr<T>& a, const U* b) {
    return a.get() == b;
}

} // namespace engine

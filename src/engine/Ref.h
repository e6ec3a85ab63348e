#pragma once

#include <cstddef>
#include <utility>

namespace rl {

// Intrusive reference count shared by every engine object. A parent node holds one
// reference to each child; anything else that keeps an object alive holds an rl::Ptr.
// Objects are created with a count of zero and adopted by the first Ptr.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++count_; }
    // Deletes the object when the last reference goes.
    void release() {
        if (--count_ == 0) {
            delete this;
        }
    }
    int getReferenceCount() const { return count_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    int count_ = 0;
};

// Intrusive smart pointer over Ref. It converts to T* only as an lvalue, so a
// temporary returned by create() cannot silently decay into a dangling raw pointer.
template <class T> class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    explicit Ptr(T* object) : object_(object) { acquire(); }
    Ptr(const Ptr& other) : object_(other.object_) { acquire(); }
    Ptr(Ptr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U> Ptr(const Ptr<U>& other) : object_(other.get()) { acquire(); }
    template <class U> Ptr(Ptr<U>&& other) noexcept : object_(other.detach()) {}
    ~Ptr() { drop(); }

    Ptr& operator=(Ptr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const& { return object_; }
    operator T*() && = delete;

    void reset() { Ptr().swap(*this); }
    void swap(Ptr& other) noexcept { std::swap(object_, other.object_); }
    // Gives up ownership without releasing; the caller takes over the reference.
    T* detach() { return std::exchange(object_, nullptr); }

private:
    void acquire() {
        if (object_) {
            object_->retain();
        }
    }
    void drop() {
        if (object_) {
            std::exchange(object_, nullptr)->release();
        }
    }
    T* object_ = nullptr;
};

template <class T, class U> bool operator==(const Ptr<T>& a, const Ptr<U>& b) {
    return a.get() == b.get();
}
template <class T> bool operator==(const Ptr<T>& a, std::nullptr_t) {
    return a.get() == nullptr;
}

// Creates an engine object owned by the returned pointer.
template <class T, class... Args> Ptr<T> makeRef(Args&&... args) {
    return Ptr<T>(new T(std::forward<Args>(args)...));
}

} // namespace rl

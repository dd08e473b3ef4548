#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

// Intrusive reference count shared by every engine object. A new object starts at zero;
// the first RefPtr that takes it keeps it alive. Weak handles observe a shared flag that
// the destructor clears, so a callback can tell its object is gone without touching it.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() const { ++refCount_; }
    void release() const;

    // Shared flag that stays true while this object lives.
    [[nodiscard]] const std::shared_ptr<bool>& aliveFlag() const;

private:
    mutable std::uint32_t refCount_ = 0;
    mutable std::shared_ptr<bool> alive_;
};

// Owning handle; copying retains, destruction releases.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) { retainObject(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : object_(other.get()) {
        retainObject();
    }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    [[nodiscard]] T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }
    bool operator==(const T* other) const { return object_ == other; }

    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& other) noexcept { std::swap(object_, other.object_); }

private:
    void retainObject() {
        if (object_) object_->retain();
    }
    void releaseObject() {
        if (object_) object_->release();
    }
    T* object_ = nullptr;
};

// Non-owning handle that knows when its object has been destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : object_(object), alive_(object ? object->aliveFlag() : nullptr) {}
    WeakRef(const RefPtr<T>& object) : WeakRef(object.get()) {}

    [[nodiscard]] bool expired() const { return !alive_ || !*alive_; }
    // The object, or null once it is gone.
    [[nodiscard]] T* get() const { return expired() ? nullptr : object_; }
    [[nodiscard]] RefPtr<T> lock() const { return RefPtr<T>(get()); }

private:
    T* object_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine

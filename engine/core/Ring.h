#pragma once
// A bounded ring of fixed-size records: the last `capacity` pushed are kept,
// oldest first. Its storage grows by doubling up to the capacity as records
// come, then never again: once full, keeping a record never allocates and
// the oldest one goes without any trimming pass. Records must be trivially
// copyable: no heap member, nothing to free when one is overwritten.
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>

namespace engine {

template <typename T>
class Ring {
    static_assert(std::is_trivially_copyable_v<T>, "a ring keeps records with no heap member");

public:
    explicit Ring(size_t capacity) : _capacity(capacity) {}
    Ring(const Ring&) = delete;
    Ring& operator=(const Ring&) = delete;
    Ring(Ring&&) noexcept = default;
    Ring& operator=(Ring&&) noexcept = default;

    // A slot for the newest record, value-initialised; the oldest goes when
    // the ring is full.
    T& push() {
        if (_size == _allocated && _allocated < _capacity) grow();
        size_t slot;
        if (_size < _allocated) {
            slot = (_start + _size) % _allocated;
            ++_size;
        } else {
            slot = _start;
            _start = (_start + 1) % _allocated;
        }
        _items[slot] = T();
        return _items[slot];
    }
    void push(const T& record) { push() = record; }

    void clear() {
        _start = 0;
        _size = 0;
    }
    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    size_t capacity() const { return _capacity; }
    // 0 is the oldest record kept.
    const T& operator[](size_t i) const { return _items[(_start + i) % _allocated]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[_size - 1]; }

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator(const Ring* ring, size_t i) : _ring(ring), _i(i) {}
        reference operator*() const { return (*_ring)[_i]; }
        pointer operator->() const { return &(*_ring)[_i]; }
        const_iterator& operator++() {
            ++_i;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++_i;
            return old;
        }
        const_iterator& operator--() {
            --_i;
            return *this;
        }
        const_iterator& operator+=(difference_type n) {
            _i = static_cast<size_t>(static_cast<difference_type>(_i) + n);
            return *this;
        }
        const_iterator operator+(difference_type n) const { return const_iterator(*this) += n; }
        const_iterator operator-(difference_type n) const { return const_iterator(*this) += -n; }
        difference_type operator-(const const_iterator& o) const {
            return static_cast<difference_type>(_i) - static_cast<difference_type>(o._i);
        }
        reference operator[](difference_type n) const { return *(*this + n); }
        bool operator==(const const_iterator& o) const { return _i == o._i; }
        bool operator!=(const const_iterator& o) const { return _i != o._i; }
        bool operator<(const const_iterator& o) const { return _i < o._i; }

    private:
        const Ring* _ring;
        size_t _i;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, _size); }

private:
    void grow() {
        const size_t next = _allocated == 0 ? (_capacity < 64 ? _capacity : 64)
                                            : (_allocated * 2 < _capacity ? _allocated * 2 : _capacity);
        std::unique_ptr<T[]> items(new T[next]);
        for (size_t i = 0; i < _size; ++i) items[i] = (*this)[i];
        _items = std::move(items);
        _allocated = next;
        _start = 0;
    }

    std::unique_ptr<T[]> _items;
    size_t _capacity;
    size_t _allocated = 0;
    size_t _start = 0;
    size_t _size = 0;
};

}  // namespace engine

#pragma once
// A lazily created, process-wide instance of T. T derives from Singleton<T>;
// the instance is built on the first getInstance() (function-static
// initialisation guards that first use) and deleted at process exit.
#include <memory>

template <typename T>
class Singleton {
public:
    static T& getInstance() {
        static std::unique_ptr<T> s_singleton(createInstance());
        return getReference(s_singleton);
    }

protected:
    Singleton() {}

    static T* createInstance() { return new T(); }
    static T& getReference(const std::unique_ptr<T>& ptr) { return *ptr; }
};

#pragma once
// Common part of the platform service dispatchers: each owns the one
// installed implementation of its service's interface and forwards to it.
#include <memory>

template <typename Interface>
class ServiceDispatcher {
public:
    virtual ~ServiceDispatcher() = default;

    // Takes ownership of impl and deletes the implementation held before.
    // Handing over the implementation already held keeps it: deleting it
    // would leave the dispatcher calling into freed memory. Null returns the
    // dispatcher to its defaults.
    void SetInterface(Interface* impl) {
        if (impl != m_interface.get()) m_interface.reset(impl);
    }

protected:
    ServiceDispatcher() = default;
    ServiceDispatcher(const ServiceDispatcher&) = delete;
    ServiceDispatcher& operator=(const ServiceDispatcher&) = delete;

    // The installed implementation, or null.
    Interface* installed() const { return m_interface.get(); }

private:
    std::unique_ptr<Interface> m_interface;
};

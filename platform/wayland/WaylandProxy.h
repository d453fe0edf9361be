// WaylandProxy.h: owners of Wayland client objects, each destroyed with its own destructor request.
#pragma once

#include <memory>

namespace mastline {

template <typename T, void (*Destroy)(T*)> struct ProxyDestroyer {
    void operator()(T* proxy) const
    {
        if (proxy)
            Destroy(proxy);
    }
};

// A Wayland object (a proxy, a queue, a connection) with the call that ends it.
template <typename T, void (*Destroy)(T*)> using Owned = std::unique_ptr<T, ProxyDestroyer<T, Destroy>>;

} // namespace mastline

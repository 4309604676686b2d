#pragma once

#include <string>

namespace varnock {

// A shared library opened when it is first needed rather than at start-up, and kept for the life of
// the process.
class LoadedLibrary {
public:
    // Opens it; on failure, problem says why (a missing library, or too few file descriptors left).
    static LoadedLibrary open(const char* name, std::string& problem);

    bool loaded() const { return handle_ != nullptr; }

    // Sets function to the library's symbol of that name; false, with problem set, when it has none.
    template <typename F>
    bool get(const char* name, F& function, std::string& problem) const
    {
        function = reinterpret_cast<F>(symbol(name, problem));
        return function != nullptr;
    }

private:
    explicit LoadedLibrary(void* handle)
        : handle_(handle)
    {}
    void* symbol(const char* name, std::string& problem) const;

    void* handle_;
};

}  // namespace varnock

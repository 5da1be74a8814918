/*
 * Saves a variable's old value, overwrites it and restores it on destruction, so nested scopes
 * unwind in reverse order.
 */
#pragma once

#include <cstdlib>
#include <string>

namespace bombo_test
{
// Sets an environment variable for one scope.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* variableName, const char* value) : name(variableName)
    {
        // Copied before setenv, which may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name))
            previous = old, hadValue = true;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment()
    {
        if (hadValue)
            setenv(name, previous.c_str(), 1);
        else
            unsetenv(name);
    }

    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the string must outlive this object.
    const char* name;
    std::string previous;
    // Tells an empty old value from an unset variable.
    bool hadValue = false;
};
} // namespace bombo_test

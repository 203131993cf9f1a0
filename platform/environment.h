// Environment service: the variables of the process environment, which the
// children it starts inherit.
#pragma once
#include <string>
#include <vector>

// The value of the variable, or NULL when it is not set.
const char* environment_get(const char* name);
// Sets the variable for this process and its children; an empty value
// removes it. False when the name is empty or holds "=", or the system
// refused.
bool environment_set(const char* name, const char* value);
// Every entry of the environment as NAME=VALUE, in the system's order.
std::vector<std::string> environment_entries();

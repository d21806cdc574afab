#pragma once

// Any GL entry point, before it is cast to its own type.
using GLProcedure = void (*)();

// How a build's GL layer finds an entry point by name: its address, or null when the GL has
// none of that name. Each GL back end provides one.
using GLEntryPointLookup = GLProcedure (*)(const char* name);

// Puts the entry point of that name, as the lookup finds it, into a typed pointer: null when the
// GL has none of that name.
template <typename EntryPoint>
void BindEntryPoint(EntryPoint& entryPoint, GLEntryPointLookup lookup, const char* name) {
  entryPoint = reinterpret_cast<EntryPoint>(lookup(name));
}

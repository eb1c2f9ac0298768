#pragma once

namespace duzadiz {

// Keeps the keys this process holds off the disk and out of other processes' reach: no
// core file, and no ptrace or /proc/<pid>/mem access by other processes of the same user.
// Called first thing in main; does nothing where the system has no such controls.
void GuardKeysInMemory();

} // namespace duzadiz

#pragma once
// The limits a child program that reads outside input through a library
// sets on itself before it opens anything: a crash leaves no core file in
// the user's folder, and no input can make the library take more address
// space than MemoriaGb gigabytes.
#include <sys/resource.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VKT_CON_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VKT_CON_ASAN 1
#endif

namespace vkt::os {

inline void LimitarHijo(int MemoriaGb) {
    rlimit sinNucleo{0, 0};
    setrlimit(RLIMIT_CORE, &sinNucleo);
#ifndef VKT_CON_ASAN  // the address sanitizer reserves far more address space
    rlimit memoria{rlim_t(MemoriaGb) << 30, rlim_t(MemoriaGb) << 30};
    setrlimit(RLIMIT_AS, &memoria);
#else
    (void)MemoriaGb;
#endif
}

}  // namespace vkt::os

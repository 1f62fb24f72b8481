// The one export macro of the tool preview library: everything else stays hidden.
#pragma once

#if defined(_WIN32)
#if defined(QORX_BUILDING)
#define QORX_API __declspec(dllexport)
#else
#define QORX_API __declspec(dllimport)
#endif
#else
#define QORX_API __attribute__((visibility("default")))
#endif

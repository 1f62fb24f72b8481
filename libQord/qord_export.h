// The one export macro of the shared dialog library: everything else stays hidden.
#pragma once

#if defined(_WIN32)
#if defined(QORD_BUILDING)
#define QORD_API __declspec(dllexport)
#else
#define QORD_API __declspec(dllimport)
#endif
#else
#define QORD_API __attribute__((visibility("default")))
#endif

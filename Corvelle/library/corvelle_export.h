// The one export macro of the tool library: everything else in libcorvelle stays hidden.
#pragma once

#if defined(_WIN32)
#if defined(CORVELLE_BUILDING)
#define CORVELLE_API __declspec(dllexport)
#else
#define CORVELLE_API __declspec(dllimport)
#endif
#else
#define CORVELLE_API __attribute__((visibility("default")))
#endif

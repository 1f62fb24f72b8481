// A program that leaks one buffer in a function of its own, so the leak checker reports it at
// exit. The launcher checks run it to see that a report names the function and the line of
// its frames although the launchers turn the in-process symbolizer off.
#include <cstdio>
#include <cstring>

namespace {

// Out of line, so the report has a frame of its own for it.
[[gnu::noinline]] char* LeakForTheReport() {
  char* buffer = new char[32];
  std::strcpy(buffer, "nobody frees this");
  return buffer;
}

}  // namespace

int main() {
  char* lost = LeakForTheReport();
  std::puts(lost);
  lost = nullptr;  // the last reference goes, so the buffer leaks
  return 0;
}

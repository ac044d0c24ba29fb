// Starts one of the web engine's helper processes in a session of its own.
// Started from a terminal, the helpers would share the program's process
// group: closing the terminal (or Ctrl+C in it) would end them at once while
// the program itself asks whether to close, and a No would keep a program
// whose map can never come back. The program points the engine here and
// names the engine's own helper in TREVIK_WEBENGINE_PROCESS.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int, char* argv[]) {
  const char* helper = std::getenv("TREVIK_WEBENGINE_PROCESS");
  if (!helper || !*helper) {
    std::fputs("trevik-webprocess: TREVIK_WEBENGINE_PROCESS names no program\n", stderr);
    return 127;
  }
  // Fails only for a process-group leader, which the engine never starts;
  // the helper then runs as it would have.
  ::setsid();
  argv[0] = const_cast<char*>(helper);
  ::execv(helper, argv);
  std::fprintf(stderr, "trevik-webprocess: %s: %s\n", helper, std::strerror(errno));
  return 127;
}

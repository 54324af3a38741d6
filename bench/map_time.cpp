// map_time.cpp: how long a program takes from its start to its first window on the screen: the time from
// the fork to the X server's MapNotify of the first window mapped on the root, which is what a person waits
// for. The program is then ended. Prints the milliseconds. Usage: map_time PROGRAM [ARGUMENT...]
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: map_time PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "map_time: cannot open the display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    // What the program says is no part of the measure.
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  const int fd = ConnectionNumber(display);
  bool mapped = false;
  while (!mapped) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify) mapped = true;
    }
    if (mapped) break;
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, 30000) <= 0) break;
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) break;
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  if (!mapped) {
    std::fprintf(stderr, "map_time: %s mapped no window\n", argv[1]);
    return 1;
  }
  std::printf("%.2f\n", ms);
  return 0;
}

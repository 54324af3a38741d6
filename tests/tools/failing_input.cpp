// failing_input.cpp: runs a command whose standard input gives the bytes of a file, then fails as a disk that
// cannot be read further does (EIO). Usage: failing_input FILE COMMAND [ARGUMENT...]; exits with the
// command's status. The input is this process's own memory, read through /proc/self/mem: the file's bytes in
// a page of their own, and past it a page that is no longer mapped.
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Usage: failing_input FILE COMMAND [ARGUMENT...]\n");
    return 125;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  if (!in || bytes.empty() || bytes.size() > page) {
    std::fprintf(stderr, "failing_input: %s must hold 1 to %zu bytes\n", argv[1], page);
    return 125;
  }
  void* mapped = ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return 125;
  char* const start = static_cast<char*>(mapped) + page - bytes.size();
  std::memcpy(start, bytes.data(), bytes.size());
  ::munmap(static_cast<char*>(mapped) + page, page);
  const int fd = ::open("/proc/self/mem", O_RDONLY);
  if (fd < 0 || ::lseek(fd, reinterpret_cast<off_t>(start), SEEK_SET) < 0) {
    std::perror("failing_input: /proc/self/mem");
    return 125;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fd, 0);
  pid_t child = 0;
  // The memory is read through this process, which must live until the command ends.
  if (posix_spawnp(&child, argv[2], &actions, nullptr, argv + 2, environ) != 0) {
    std::perror("failing_input: the command");
    return 125;
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return 125;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

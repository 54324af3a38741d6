// errors.h: the numbered run-time error that every failing platform operation throws.
#pragma once

#include <stdexcept>
#include <string>

namespace kvx {

// Run-time error numbers the program tests or reports.
namespace err {
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIO = 57;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadFileName = 64;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
}  // namespace err

// The usual short description of a run-time error number ("File not found" for 53).
std::string ErrorDescription(int number);

struct RunTimeError : std::runtime_error {
  RunTimeError(int number, std::string description);
  explicit RunTimeError(int number);

  int number;
  std::string description;
};

// Thrown out of any wait once the main window has closed, so that every nested
// handler unwinds and the program ends at once.
struct ProgramEnded {};

}  // namespace kvx

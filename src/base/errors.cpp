// errors.cpp: descriptions of the run-time error numbers.
#include "base/errors.h"

namespace kvx {

std::string ErrorDescription(int number) {
  switch (number) {
    case err::Overflow: return "Overflow";
    case err::OutOfMemory: return "Out of memory";
    case err::SubscriptOutOfRange: return "Subscript out of range";
    case err::BadFileNameOrNumber: return "Bad file name or number";
    case err::FileNotFound: return "File not found";
    case err::FileAlreadyOpen: return "File already open";
    case err::DeviceIO: return "Device I/O error";
    case err::FileAlreadyExists: return "File already exists";
    case err::DiskFull: return "Disk full";
    case err::InputPastEnd: return "Input past end of file";
    case err::BadFileName: return "Bad file name";
    case err::DeviceUnavailable: return "Device unavailable";
    case err::PermissionDenied: return "Permission denied";
    case err::DiskNotReady: return "Disk not ready";
    case err::PathFileAccess: return "Path/File access error";
    case err::PathNotFound: return "Path not found";
    default: return "Application-defined or object-defined error";
  }
}

RunTimeError::RunTimeError(int number, std::string description)
    : std::runtime_error(description), number(number), description(std::move(description)) {}

RunTimeError::RunTimeError(int number) : RunTimeError(number, ErrorDescription(number)) {}

}  // namespace kvx

// answers_files.cpp: the answers files.
#include "solver/answers_files.h"

namespace kvx {

bool AnswersFiles::WriteAnswersFile(bool) { return false; }

}  // namespace kvx

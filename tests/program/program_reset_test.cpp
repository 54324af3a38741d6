// program_reset_test.cpp: a program brought back by its reset is a new program: over a table of puzzles
// and what a person does with them, one program reset before each does and leaves exactly what a new
// program does, in every state, window, control, message and file.
#include <chrono>
#include <sstream>

#include "solver/solver_fixtures.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Runs a table of cases on newly built programs and then on one program that is reset before each
// case, and compares what the two leave. Everything is first turned into comparable values: the
// state structs are copied, windows and controls become lines of text, and the folder becomes a
// map of names to bytes. A case prepares the folder, loads the program, opens the puzzle and takes
// its steps, and only then is the result collected. Both passes share one folder, since its path
// shows up in what is compared.
std::string FontText(const Font& font) {
  std::ostringstream text;
  text << font.face << "/" << font.points << "/" << font.bold << font.italic;
  return text.str();
}

// An unset colour gets a word of its own, so it cannot be taken for black, which reads 0,0,0.
std::string ColourText(std::optional<Colour> colour) {
  if (!colour) return "none";
  return std::to_string(colour->r) + "," + std::to_string(colour->g) + "," + std::to_string(colour->b);
}

// Every property of every window and control, a line each.
std::vector<std::string> Shown(Program& program) {
  std::vector<std::string> lines;
  for (Window* window : program.Windows()) {
    lines.push_back(window->Name() + " visible " + std::to_string(window->Visible()) + " front " +
                    std::to_string(window->FrontRequests()) + " back " + ColourText(window->BackColour()) +
                    " focus " + (window->Focused() ? window->Focused()->Name() : "-") + " " +
                    std::to_string(window->Focused() ? window->Focused()->Index() : 0));
    for (const Control* c : window->Controls()) {
      std::ostringstream line;
      line << window->Name() << "." << c->Name() << "(" << c->Index() << ") " << c->Left() << "," << c->Top()
           << "," << c->Width() << "," << c->Height() << " visible " << c->Visible() << " back "
           << ColourText(c->BackColour()) << " fore " << ColourText(c->ForeColour()) << " font "
           << FontText(c->GetFont()) << " align " << static_cast<int>(c->Alignment()) << c->WordWrap()
           << " caption [" << c->Caption() << "] tip [" << c->ToolTip() << "]";
      // The casts yield null for other kinds of control, so a line gains only the parts its own
      // kind has. A kind with further state needs its own cast here, or a difference in that state
      // goes unnoticed.
      if (const auto* box = dynamic_cast<const CheckBox*>(c)) line << " value " << box->Value();
      if (const auto* combo = dynamic_cast<const ComboBox*>(c)) {
        for (const std::string& item : combo->Items()) line << " item " << item;
      }
      if (const auto* drives = dynamic_cast<const DriveList*>(c)) line << " drive " << drives->Drive();
      if (const auto* folders = dynamic_cast<const FolderList*>(c))
        line << " folder " << folders->Path() << " entries " << folders->Entries().size();
      if (const auto* list = dynamic_cast<const FileList*>(c)) {
        line << " files " << list->Path() << " " << list->Pattern() << " [" << list->FileName() << "]";
        for (const std::string& name : list->Files()) line << " " << name;
      }
      lines.push_back(line.str());
    }
  }
  return lines;
}

// The files of the folder with their bytes.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  // Directory order is unspecified; the map sorts by name, so two equal folders compare equal.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[Utf8Text(entry.path().filename())] = test::ReadBytes(entry.path());
  return files;
}

// What a run leaves: the program's state, what its windows show, what the platform was asked and shown, and
// the folder's files.
struct Left {
  // Held by value, because a program of the first pass is gone by the time its result is compared.
  BoardState board;
  FileSelectionState files;
  ErrorState errors;
  PermState perm;
  SolveState solve;
  std::vector<std::string> shown;
  std::vector<std::string> messages, questions;
  std::map<std::string, std::string> written;
};

Left WhatIsLeft(Program& program, const HeadlessPlatform& platform, const fs::path& folder) {
  // The braces fill Left in the order its members are declared, so the two must change together.
  // The two empty ones, messages and questions, are filled below with the texts alone.
  Left left{program.Board(),
            program.Files(),
            program.Errors(),
            program.Perm(),
            program.LastSolve(),
            Shown(program),
            {},
            {},
            FilesIn(folder)};
  for (const auto& message : platform.messages) left.messages.push_back(message.text);
  for (const auto& asked : platform.questions) left.questions.push_back(asked.text);
  return left;
}

void ExpectSame(const Left& fresh, const Left& reset) {
  EXPECT_TRUE(fresh.board == reset.board) << "board state";
  EXPECT_TRUE(fresh.files == reset.files) << "file selection";
  EXPECT_TRUE(fresh.errors == reset.errors) << "error context";
  EXPECT_TRUE(fresh.perm == reset.perm) << "search";
  EXPECT_TRUE(fresh.solve == reset.solve) << "solve";
  // The loop indexes both lists by the size of the first, so the sizes must agree before it
  // starts.
  ASSERT_EQ(fresh.shown.size(), reset.shown.size());
  for (std::size_t i = 0; i < fresh.shown.size(); ++i) {
    // ASSERT leaves only this function, so one difference does not flood the log and the next case
    // still runs.
    ASSERT_EQ(fresh.shown[i], reset.shown[i]) << "the first control that differs";
  }
  EXPECT_EQ(fresh.messages, reset.messages);
  EXPECT_EQ(fresh.questions, reset.questions);
  EXPECT_EQ(fresh.written, reset.written);
}

// What a person does with a puzzle file: opens it from the file selection window, then the steps.
struct Case {
  const char* name;
  const char* fixture;  // under fixtures/, or "" for a file that does not load
  std::function<void(Program&, HeadlessPlatform&)> steps;
};

void Open(Program& program, const fs::path& folder, const std::string& name) {
  program.Main().SudokuDirectory.RaiseClick();
  // The folder is set before the file name, since the name is picked from that folder's list, and
  // a click comes before the double-click as it does with a mouse.
  program.DirForm().Dir1.SetPath(Utf8Text(folder));
  program.DirForm().File1.SetFileName(name);
  program.DirForm().File1.RaiseClick();
  program.DirForm().File1.RaiseDblClick();
}

void SolveIt(Program& program, HeadlessPlatform&) {
  program.Main().Solvit.RaiseClick();
}

// AResetProgramIsANewOneBeforeItsLoad picks its case by index, kCases[4], the step mode one, so a
// new entry belongs at the end.
const std::vector<Case> kCases{
    {"RulesAlone", "solver/SudokuRules39.txt", SolveIt},
    {"SearchWithSolutions", "solver/SudokuSurvivors.txt", SolveIt},
    {"SearchWithout", "searches/SudokuSearch01.txt", SolveIt},
    {"SearchDeclined", "solver/SudokuSurvivors.txt",
     [](Program& program, HeadlessPlatform& platform) {
       platform.answers = {Answer::No};
       program.Main().Solvit.RaiseClick();
     }},
    {"StepModeAndShowChoices", "solver/SudokuFewPerms.txt",
     [](Program& program, HeadlessPlatform& platform) {
       program.Main().Workings.RaiseClick();
       program.Main().StepMode.RaiseClick();
       // A solve in step mode waits for a click on StepIt. Nobody is there to click while Solvit
       // runs, so the platform does it when the program yields; it must be in place before the
       // solve starts.
       platform.fallbackYield = [&program] { program.Main().StepIt.RaiseClick(); };
       program.Main().Solvit.RaiseClick();
       // The function refers to program, which in the first pass is destroyed before the platform.
       platform.fallbackYield = nullptr;
       program.Main().AlternateColour.RaiseClick();
     }},
    {"KeyedPermAfterACopy", "solver/SudokuFewPerms.txt",
     [](Program& program, HeadlessPlatform&) {
       // The perm list that a keyed perm picks from is written by a whole solve, so this comes
       // first; the 13 below is Enter.
       program.Main().Solvit.RaiseClick();
       program.Main().Text1.SetText("3");
       program.Main().Text1.RaiseKeyPress(13);
     }},
    {"FailedRecords", "solver/SudokuFewPerms.txt",
     [](Program& program, HeadlessPlatform& platform) {
       platform.Files().Faults().FailAt(FileOp::Write, 2, 61);
       program.Main().Solvit.RaiseClick();
       platform.Files().Faults().Clear();
     }},
    {"DoesNotLoad", "", SolveIt},
    {"NewGameAfterASolve", "solver/SudokuRules39.txt",
     [](Program& program, HeadlessPlatform&) {
       program.Main().Solvit.RaiseClick();
       // The tick already deals a game and the click deals another, so the random sequence has
       // moved on, and a reset has to bring it back to its start.
       program.Main().RndBlanks.SetValue(1);
       program.Main().Command1.RaiseClick();
     }},
};

// Puts the case's puzzle alone into the folder, as SudokuTest.txt, with the same time whenever it is put
// there: the file selection window shows it.
void Prepare(const fs::path& folder, const Case& c) {
  // Files that the case before wrote would otherwise be counted as this one's.
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  const fs::path puzzle = folder / "SudokuTest.txt";
  if (*c.fixture == '\0')
    test::WriteBytes(puzzle, "123456789\r\n");
  else
    fs::copy_file(fs::path(KVX_FIXTURES_DIR) / c.fixture, puzzle);
  using namespace std::chrono;
  fs::last_write_time(puzzle, file_clock::from_sys(sys_seconds(sys_days(year(2006) / 3 / 29))));
}

void RunCase(Program& program, HeadlessPlatform& platform, const fs::path& folder, const Case& c) {
  program.Load();
  Open(program, folder, "SudokuTest.txt");
  c.steps(program, platform);
}

TEST(ProgramResetTest, AProgramResetBeforeEachPuzzleDoesAndLeavesWhatANewOneDoes) {
  TempFolder folder;
  std::vector<Left> fresh;
  for (const Case& c : kCases) {
    Prepare(folder.Path(), c);
    HeadlessPlatform platform(folder.Text());
    platform.fallbackAnswer = [](Question) { return Answer::Yes; };
    Program program(platform);
    RunCase(program, platform, folder.Path(), c);
    fresh.push_back(WhatIsLeft(program, platform, folder.Path()));
  }

  HeadlessPlatform platform(folder.Text());
  platform.fallbackAnswer = [](Question) { return Answer::Yes; };
  Program program(platform);
  // Twice through the table, so each case also follows every other.
  for (int round = 0; round < 2; ++round) {
    for (std::size_t k = 0; k < kCases.size(); ++k) {
      SCOPED_TRACE(kCases[k].name);
      Prepare(folder.Path(), kCases[k]);
      platform.StartAfresh(folder.Text());
      program.Reset();
      RunCase(program, platform, folder.Path(), kCases[k]);
      ExpectSame(fresh[k], WhatIsLeft(program, platform, folder.Path()));
    }
  }
}

TEST(ProgramResetTest, AResetProgramIsANewOneBeforeItsLoad) {
  TempFolder folder;
  fs::copy_file(fs::path(KVX_FIXTURES_DIR) / "solver/SudokuFewPerms.txt", folder.Path() / "SudokuTest.txt");
  HeadlessPlatform platform(folder.Text());
  platform.fallbackAnswer = [](Question) { return Answer::Yes; };
  Program program(platform);
  // Taken before Load, so it captures the state the constructor alone gives.
  const Left built = WhatIsLeft(program, platform, folder.Path());
  // This case changes step mode, the shown choices and the colour, which Reset then has to undo
  // without a Load to help.
  RunCase(program, platform, folder.Path(), kCases[4]);
  program.Reset();
  platform.StartAfresh(folder.Text());
  Left reset = WhatIsLeft(program, platform, folder.Path());
  reset.written = built.written;  // the files of the run stay, as they would for a new program
  ExpectSame(built, reset);
}

}  // namespace
}  // namespace kvx

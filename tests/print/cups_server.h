// A CUPS print server of a test's own: cupsd started with its configuration, spool, cache, state
// and log directories in the test's folder, listening on a local socket there only (CUPS_SERVER
// points the test's lp at it), with the suite's text filter before the standard ones, and PDF
// queues of cups-pdf writing into the folder. The one file outside it is cups-pdf's per-queue
// configuration, which cups-pdf reads from /etc/cups only; it is removed with the queue.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/shell_run.h"
#include "tests/support/spawn_quiet.h"

namespace printtest {

namespace fs = std::filesystem;

class CupsServer {
 public:
  // Why no server can be had here (empty when cupsd, lpadmin, lp, the cups-pdf backend,
  // Ghostscript and pdftotext are all there and /etc/cups can be written).
  static std::string missing() {
    for (const char* need : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/bin/lp",
                             "/usr/bin/lpstat", "/usr/lib/cups/backend/cups-pdf", "/usr/bin/gs",
                             "/usr/bin/pdftotext", "/usr/bin/iconv"}) {
      if (!fs::exists(need)) return std::string(need) + " is not installed";
    }
    if (::access("/etc/cups", W_OK) != 0) return "/etc/cups cannot be written (cups-pdf's queues)";
    return {};
  }

  // Starts cupsd in dir (made readable for the filters, which run as user lp, as must be every
  // directory above it).
  explicit CupsServer(const fs::path& dir) : dir_(dir) {
    for (const char* sub :
         {"conf", "spool", "cache", "state", "log", "tmp", "pdf", "bin/filter", "shell"}) {
      fs::create_directories(dir_ / sub);
    }
    for (const fs::path& p : {dir_, dir_ / "conf", dir_ / "bin", dir_ / "bin/filter"}) {
      fs::permissions(p, fs::perms(0755));
    }
    fs::permissions(dir_ / "tmp", fs::perms(01777));
    fs::permissions(dir_ / "pdf", fs::perms(0777));
    linkServerPrograms();
    write("conf/cupsd.conf", "Listen " + socket() +
                                 "\nLogLevel info\nWebInterface No\nBrowsing No\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
    write("conf/cups-files.conf",
          "ServerRoot " + (dir_ / "conf").string() + "\nServerBin " + (dir_ / "bin").string() +
              "\nRequestRoot " + (dir_ / "spool").string() + "\nCacheDir " +
              (dir_ / "cache").string() + "\nStateDir " + (dir_ / "state").string() + "\nTempDir " +
              (dir_ / "tmp").string() + "\nErrorLog " + log() +
              "\nAccessLog syslog\nPageLog syslog\nSystemGroup root\nPrintcap " +
              (dir_ / "printcap").string() + "\n");
    fs::copy_file(fs::path(SOURCE_DIR) / "docs/cups/qxtext.convs", dir_ / "conf/qxtext.convs");
    ::setenv("CUPS_SERVER", socket().c_str(), 1);
    pid_ =
        testsupport::spawnQuiet({"/usr/sbin/cupsd", "-f", "-c", (dir_ / "conf/cupsd.conf").string(),
                                 "-s", (dir_ / "conf/cups-files.conf").string()},
                                true);
    for (int i = 0; i < 100 && !running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;
  ~CupsServer() {
    for (const std::string& q : queues_) {
      run("/usr/sbin/lpadmin -x " + q);
      fs::remove("/etc/cups/cups-pdf-" + q + ".conf");
    }
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      testsupport::waitStatus(pid_);
    }
    ::unsetenv("CUPS_SERVER");
  }

  bool running() const { return pid_ > 0 && run("/usr/bin/lpstat -r").status == 0; }
  std::string socket() const { return (dir_ / "cups.sock").string(); }
  std::string log() const { return (dir_ / "log/error_log").string(); }

  // Adds a cups-pdf queue (accepting and enabled) writing its PDF files into pdf/; true when
  // lpadmin took it.
  bool addPdfQueue(const std::string& queue) {
    std::ofstream("/etc/cups/cups-pdf-" + queue + ".conf")
        << "Out " << (dir_ / "pdf").string() << "\nAnonDirName " << (dir_ / "pdf").string() << "\n";
    queues_.push_back(queue);
    return run("/usr/sbin/lpadmin -p " + queue + " -E -v cups-pdf:/" + queue +
               " -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")
               .status == 0;
  }
  testsupport::ShellOutcome run(const std::string& command) const {
    return testsupport::runShell(command, dir_ / "shell");
  }
  // Waits (up to a minute) until the queue holds no job that is not completed and pdf/ holds
  // count files; the files, oldest first.
  std::vector<fs::path> waitForPdfs(const std::string& queue, size_t count) const {
    std::vector<fs::path> files;
    for (int i = 0; i < 600; ++i) {
      files.clear();
      for (const auto& e : fs::directory_iterator(dir_ / "pdf")) files.push_back(e.path());
      if (files.size() >= count && run("/usr/bin/lpstat -o " + queue).out.empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
      return fs::last_write_time(a) < fs::last_write_time(b);
    });
    return files;
  }

 private:
  // ServerBin: the system's backends and filters, with the suite's filter beside them.
  void linkServerPrograms() {
    for (const auto& e : fs::directory_iterator("/usr/lib/cups")) {
      if (e.path().filename() != "filter")
        fs::create_symlink(e.path(), dir_ / "bin" / e.path().filename());
    }
    for (const auto& e : fs::directory_iterator("/usr/lib/cups/filter")) {
      fs::create_symlink(e.path(), dir_ / "bin/filter" / e.path().filename());
    }
    fs::copy_file(fs::path(SOURCE_DIR) / "docs/cups/qxtext", dir_ / "bin/filter/qxtext");
    fs::permissions(dir_ / "bin/filter/qxtext", fs::perms(0755));
  }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name) << text;
  }

  fs::path dir_;
  pid_t pid_ = 0;
  std::vector<std::string> queues_;
};

using Pages = std::vector<std::vector<std::string>>;

// A line with its runs of blanks made one, its trailing blanks cut, and the minus signs that the
// hyphen's glyph reads back as (U+2212) made hyphens.
inline std::string squeezed(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line.compare(i, 3, "\xE2\x88\x92") == 0) {
      out += '-';
      i += 2;
    } else if (line[i] != ' ' || (!out.empty() && out.back() != ' ')) {
      out += line[i];
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Text split into pages at its form feeds and into lines at LF (a CR dropped), each line made
// what clean makes of it; empty lines and trailing empty pages left out.
inline Pages pagesOf(const std::string& text,
                     const std::function<std::string(const std::string&)>& clean) {
  Pages pages(1);
  std::string line;
  auto endLine = [&] {
    if (const std::string kept = clean(line); !kept.empty()) pages.back().push_back(kept);
    line.clear();
  };
  for (char c : text) {
    if (c == '\n') {
      endLine();
    } else if (c == '\f') {
      endLine();
      pages.emplace_back();
    } else if (c != '\r') {
      line += c;
    }
  }
  endLine();
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

// The text of a PDF as pdftotext -layout gives it, page by page, squeezed.
inline Pages pdfPages(const fs::path& pdf, const fs::path& scratch) {
  return pagesOf(
      testsupport::runShell("/usr/bin/pdftotext -layout " + pdf.string() + " -", scratch).out,
      squeezed);
}

}  // namespace printtest

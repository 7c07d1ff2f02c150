#pragma once
// The game as a separate process under the automation protocol: one JSON request per line in, one answer
// per line out, the way an outside bot drives it.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw::test {

class GameProcess {
 public:
  explicit GameProcess(const std::vector<std::string>& args) {
    int toGame[2], fromGame[2];
    if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toGame[0], 0);
      dup2(fromGame[1], 1);
      close(toGame[1]);
      close(fromGame[0]);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(toGame[0]);
    close(fromGame[1]);
    in_ = fdopen(toGame[1], "w");
    out_ = fdopen(fromGame[0], "r");
  }
  ~GameProcess() {
    if (in_) {
      std::fputs("{\"cmd\":\"quit\"}\n", in_);
      std::fclose(in_);
    }
    if (out_) std::fclose(out_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Running() const { return in_ && out_; }
  pid_t Pid() const { return pid_; }

  // Asks the game to quit and waits for it: its exit status (128 + the signal when a signal ended it).
  int Quit() {
    if (in_) {
      std::fputs("{\"cmd\":\"quit\"}\n", in_);
      std::fclose(in_);
      in_ = nullptr;
    }
    // The output stays open until the game has gone, so that its last answer does not meet a closed pipe.
    int status = 0;
    const bool waited = pid_ > 0 && waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    if (out_) std::fclose(out_);
    out_ = nullptr;
    if (!waited) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // Sends one request line and does not wait for its answer.
  void Send(const std::string& line) {
    if (!in_) return;
    std::fputs((line + "\n").c_str(), in_);
    std::fflush(in_);
  }

  // Sends a signal and waits for the game to end: its exit status as Quit() gives it.
  int Signal(int sig) {
    int status = 0;
    const bool waited = pid_ > 0 && kill(pid_, sig) == 0 && waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    in_ = nullptr;
    out_ = nullptr;
    if (!waited) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // Ends the game at once, as a crash would: nothing after the last answered request runs.
  void Kill() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    in_ = nullptr;
    out_ = nullptr;
  }

  // Sends one request and reads its answer; {"ok":false,"error":...} when the game has gone away.
  nlohmann::json Call(const nlohmann::json& request) {
    if (!Running()) return {{"ok", false}, {"error", "no game process"}};
    const std::string line = request.dump() + "\n";
    std::fputs(line.c_str(), in_);
    std::fflush(in_);
    std::string answer;
    char buf[65536];
    while (std::fgets(buf, sizeof buf, out_)) {
      answer += buf;
      if (!answer.empty() && answer.back() == '\n') break;
    }
    if (answer.empty()) return {{"ok", false}, {"error", "the game closed its output"}};
    return nlohmann::json::parse(answer, nullptr, false);
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

}  // namespace tw::test

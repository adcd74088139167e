#pragma once

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace mervaro::test {

// A program started with its standard error in a file, and how it ended.
class Child {
public:
    // environment: NAME=value texts added to this process's own; output: a file for its
    // standard output, which is this process's own where none is named.
    Child(std::vector<std::string> arguments, const std::string& errors,
          const std::vector<std::string>& environment = {}, const std::string& output = {}) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (!output.empty())
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Signals reach it as a terminal would send them, whatever this process ignores.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        // English, whatever the tester's own locale asks for.
        std::vector<std::string> variables{"LC_ALL=C"};
        variables.insert(variables.end(), environment.begin(), environment.end());
        for (char** variable = environ; *variable != nullptr; ++variable)
            variables.emplace_back(*variable);
        std::vector<char*> envp;
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }

    pid_t pid() const { return pid_; }

    // Whether the program has the file open (Linux, which lists a process's files in /proc).
    bool holdsOpen(const std::string& path) const {
        std::error_code error;
        const std::filesystem::path file = std::filesystem::canonical(path, error);
        const std::filesystem::path open = "/proc/" + std::to_string(pid_) + "/fd";
        for (const auto& descriptor : std::filesystem::directory_iterator(open, error))
            if (std::filesystem::read_symlink(descriptor.path(), error) == file) return true;
        return false;
    }

    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return status;
    }

private:
    pid_t pid_ = -1;
};

}  // namespace mervaro::test

#pragma once

#include <string>
#include <thread>

// A named pipe in place of a file. A command that opens it waits there until the test
// opens the other end, and reads or writes it only as fast as the test does: a way to
// hold a command in the middle of its run for as long as a test needs.
class NamedPipe {
public:
    explicit NamedPipe(std::string path);
    // Waits for the test's end of the pipe to be done with it.
    ~NamedPipe();
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    // On a thread of their own, open the test's end once the command has opened its end:
    // feed writes bytes for a command that reads, drain reads all a command writes.
    void feed(std::string bytes);
    void drain();
    // What drain read; once the command has closed its end.
    const std::string& drained();

private:
    std::string path_;
    std::thread end_;
    std::string drained_;
};

// md-sim run as a program by the tests: its stdout, exit status and last line's key=value pairs.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace simtest {

struct SimRun {
    // Stays -1 when the program could not be started or did not exit normally, so it never equals
    // a real exit status.
    int Status = -1;
    std::string Out;
    std::map<std::string, std::string> Summary; // the last line's key=value pairs
};

// The process id keeps test processes running side by side apart, while the same name gives the
// same path within one process.
inline std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "md_sim_" + std::to_string(::getpid()) + "_" + name;
}

// The shell splits args, so paths in them must not contain spaces. Each run overwrites the same
// stderr file; read it before the next call.
inline SimRun RunSim(const std::string& args) {
    SimRun r;
    const std::string command = std::string(MD_SIM_PATH) + " " + args + " 2>" + TempPath("stderr");
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) return r;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, p) != nullptr) r.Out += buffer;
    const int status = ::pclose(p);
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(r.Out);
    std::string line, lastLine;
    while (std::getline(lines, line))
        if (!line.empty()) lastLine = line;
    std::istringstream last(lastLine);
    std::string pair;
    while (last >> pair) {
        // Splits at the first '=', so "frames=10" stores "10" under "frames"; words without one
        // are skipped.
        const std::size_t eq = pair.find('=');
        if (eq != std::string::npos) r.Summary[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    return r;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace simtest

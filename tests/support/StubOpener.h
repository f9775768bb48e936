/*
 * Puts a small shell script named xdg-open in front of the real one for the lifetime of an object,
 * and reads back the links the script wrote down. The constructor changes PATH for the whole
 * process and the destructor restores it, so the object must outlive the calls it is to catch.
 */
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace delvora::testing_support {

// A stand-in for the system's opener, first on PATH, recording each link it is given.
class StubOpener {
public:
    StubOpener()
        : folder_(std::filesystem::temp_directory_path() /
                  ("delvora_links_" + std::to_string(getpid()))),
          record_(folder_ / "opened.txt") {
        std::filesystem::create_directories(folder_);
        {
            // The inner block closes the stream, so the script is fully written before anything
            // can run it.
            std::ofstream stub(folder_ / "xdg-open");
            stub << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" << record_.string() << "\"\n";
        }
        // Without the execute bit the PATH search would pass over the script.
        chmod((folder_ / "xdg-open").c_str(), 0755);
        const char* path = std::getenv("PATH");
        oldPath_ = path != nullptr ? path : "/usr/bin:/bin";
        setenv("PATH", (folder_.string() + ":" + oldPath_).c_str(), 1);
    }
    ~StubOpener() {
        setenv("PATH", oldPath_.c_str(), 1);
        std::filesystem::remove_all(folder_);
    }
    // The links received, once count have arrived (the opener runs in the background).
    std::vector<std::string> Await(std::size_t count) const {
        std::vector<std::string> lines;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (lines.size() < count && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Each pass reads the whole file again, so the lines of the pass before must go. After
            // twenty seconds the loop gives up and returns what it has, so callers should check
            // the size.
            lines.clear();
            std::ifstream in(record_);
            for (std::string line; std::getline(in, line);) {
                lines.push_back(line);
            }
        }
        return lines;
    }

private:
    std::filesystem::path folder_;
    std::filesystem::path record_;
    std::string oldPath_;
};

}  // namespace delvora::testing_support

#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace t4200::fuzz {

// A folder of the fuzz process's own under the temporary folder, emptied before every input and
// removed when the process ends, so inputs that write files never see each other's files.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/t4200-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = std::filesystem::canonical(pattern).string();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The absolute, canonical path, without a trailing slash.
    const std::string& Path() const { return path_; }

    // Removes everything inside and makes the given sub-folders anew.
    void Clear(std::initializer_list<std::string_view> folders = {}) const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::filesystem::remove_all(entry.path());
        }
        for (const std::string_view folder : folders) {
            std::filesystem::create_directories(path_ + "/" + std::string(folder));
        }
    }

    // Writes a file at a path relative to the folder.
    std::string Write(std::string_view name, std::string_view bytes) const {
        const std::string file = path_ + "/" + std::string(name);
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            std::abort();
        }
        return file;
    }

private:
    std::string path_;
};

}  // namespace t4200::fuzz

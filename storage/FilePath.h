// Paths as the file system resolves and compares them. A list line, a
// recent list or a Save As target may spell one file in many ways
// (C:/Clips/x.TXT, C:\Clips\.\x.txt, C:\CLIPS~1\x.txt): each is brought to
// one form before it is compared, so that a file another list names is
// known as that file whatever its spelling.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace storage {

// The path made full (the current folder in front of a relative one),
// with backslashes, without "." and "..", and with the long name of every
// part that exists: a file not written yet keeps its own name behind its
// folder's long form. A path that names another machine or a device
// (NamesRemoteOrDevice) is left as it is: normalising it would go there.
std::string NormalPath(std::string_view path);

// Two normal paths compared as the file system compares names: letters of
// every alphabet in either case by the system's ordinal rule (ä = Ä,
// Д = д, but İ is not i).
bool SameNormalPath(std::string_view a, std::string_view b);

// A path as written (in a list, in the settings) and its normal form,
// found once.
class FilePath {
  public:
    FilePath() = default;
    explicit FilePath(std::string text) : m_text(std::move(text)), m_normal(NormalPath(m_text)) {}
    // With its normal form found already.
    FilePath(std::string text, std::string normal)
        : m_text(std::move(text)), m_normal(std::move(normal)) {}

    const std::string& Text() const { return m_text; }
    const std::string& Normal() const { return m_normal; }
    bool Empty() const { return m_text.empty(); }

    // The same file, whatever the spelling.
    bool operator==(const FilePath& other) const {
        return SameNormalPath(m_normal, other.m_normal);
    }

  private:
    std::string m_text;
    std::string m_normal;
};

// The normal forms of the paths, in order.
std::vector<std::string> NormalPaths(const std::vector<std::string>& paths);

} // namespace storage

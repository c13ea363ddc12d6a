#pragma once
// File utilities of the engine: where assets are found, where the game may
// write, and whole-file reads. One process-wide instance, configured by the
// host (and by tests, which reset it between cases).
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What tells one version of a file from another without reading it: which
// file it is, its size and when it was last changed. A reader that keeps
// what it made of a file's bytes may take a settled stamp equal to the one
// it took before its read as "the same bytes" and skip the read; any other
// stamp (unknown, unsettled or different) means reading the file again.
struct FileStamp {
    bool known = false;    // the source can tell: the fields below are set
    bool settled = false;  // last changed so long ago that any later change gives another stamp
    unsigned long long device = 0, inode = 0;
    long long size = -1;
    long long modifiedNs = 0, changedNs = 0;

    // The same file, size and change times (whether settled or not).
    bool sameAs(const FileStamp& o) const {
        return known && o.known && device == o.device && inode == o.inode && size == o.size &&
               modifiedNs == o.modifiedNs && changedNs == o.changedNs;
    }
};

// Where the bytes of assets and saves come from, by full path (saves are
// read back through it too). The default is the local disk; a phone's asset
// store can fill it instead.
class FileSource {
public:
    virtual ~FileSource() = default;
    // Size in bytes of a regular file, or -1.
    virtual long long size(const std::string& path) = 0;
    // The whole file; empty when it is missing, is no regular file or cannot
    // be read.
    virtual std::vector<unsigned char> read(const std::string& path) = 0;
    // The file's stamp now; unknown (the default) when the source cannot
    // tell, so that every check reads the file.
    virtual FileStamp stamp(const std::string& path) {
        (void)path;
        return FileStamp();
    }
    // The whole file, as read(), with the stamp of the bytes read in
    // `stamp` (taken no later than the read began). The disk takes it from
    // the file it opened, which costs no call of its own; by default it is
    // the stamp asked for before the read.
    virtual std::vector<unsigned char> readStamped(const std::string& path, FileStamp& stamp) {
        stamp = this->stamp(path);
        return read(path);
    }
};

class FileUtils {
public:
    // A world reset puts it back to the start-up state (no resource root, no
    // search paths, the working directory as writable path, no package name,
    // no legacy override, no absent files).
    static FileUtils* getInstance();

    // Directory that relative asset paths ("Image/...", "Sound/...") are read
    // from. Empty: relative to the working directory.
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return _resourceRoot; }

    // Directories searched, in order, for relative names: each is relative
    // to the resource root unless absolute. A name found in none of them
    // resolves directly under the root.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // An absolute path as it is; a relative one under the first search path
    // that has it, else under the resource root.
    std::string fullPathForFilename(const std::string& filename) const;
    static bool isAbsolutePath(const std::string& path);
    // The directory part of a path with its trailing '/', or "" for a bare name.
    static std::string directoryOf(const std::string& path);
    // True for an existing regular file (relative names under the resource root).
    bool isFileExist(const std::string& filename) const;
    // Size in bytes of a regular file, or -1 when it is missing or not a file.
    long long getFileSize(const std::string& filename) const;
    // The whole file, read in binary; empty when it is missing or unreadable.
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
    // The same, with the stamp of the bytes read (unknown when nothing was
    // read or the source cannot tell), for a reader that keeps what it made
    // of them and checks the stamp before it reads the file again.
    std::vector<unsigned char> getDataFromFile(const std::string& filename, FileStamp& stamp) const;
    // The stamp of the file getDataFromFile would read; unknown when it is
    // missing, made absent or its source cannot tell. Take it before the
    // read it vouches for: a change after it then gives another stamp.
    FileStamp getFileStamp(const std::string& filename) const;

    // What reads the files; null puts the local disk back (a world reset
    // does too). The absent files below hide files of any source.
    static void setSource(std::unique_ptr<FileSource> source);

    // Fault injection for tests: the file is treated as missing by every
    // query above, whether it exists or not.
    void setFileAbsent(const std::string& filename);
    bool isFileMadeAbsent(const std::string& filename) const;

    // The directory the game writes to; always ends with a separator.
    std::string getWritablePath() const;
    // Sets it; a missing trailing separator is added. Empty restores the default.
    void setWritablePath(const std::string& dir);

    // The application package name; empty by default.
    void setPackageName(const std::string& name) { _packageName = name; }
    const std::string& getPackageName() const { return _packageName; }
    // The legacy data directory "/data/data/<package>/", or the override when
    // one is set; empty (no legacy directory) while the package name is empty.
    std::string getLegacyPath() const;
    void setLegacyPathOverride(const std::string& dir);

private:
    bool existsInSource(const std::string& fullPath) const;

    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::vector<std::string> _absent;  // names as given
    std::string _writablePath;
    std::string _packageName;
    std::string _legacyOverride;
};

}  // namespace engine

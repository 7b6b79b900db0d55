// SPDX-License-Identifier: GPL-3.0-or-later
#include "persist/IniFile.h"

#include "platform/core/AppError.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

TIniFileSysCalls IniFileSysCalls = {::mkstemp, ::write, ::fsync, ::rename};
TIniFile* IniFile = nullptr;

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";
constexpr std::string_view LineBreak = "\r\n";
// Remembered lookups are dropped beyond this many, so that a run of reads of
// ever new names cannot grow the memory without bound.
constexpr std::size_t MaxMemo = 4096;
// A file changed less than this long before it was read may change again
// without its size or time stamps showing it (coarse file system clocks), so
// its bytes are read again and compared.
constexpr time_t RacySeconds = 2;
// A larger file is no settings file of this program: it reads as defaults and
// is not overwritten.
constexpr off_t MaxFileSize = off_t(256) << 20;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The first position at or after `from` (and before `to`) that is no blank.
std::size_t SkipBlanks(std::string_view text, std::size_t from, std::size_t to) {
    while (from < to && IsBlank(text[from]))
        ++from;
    return from;
}

// ASCII letters and the Cyrillic letters of code page 1251 to lower case.
unsigned char Fold(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + ('a' - 'A'));
    if (c >= 0xC0 && c <= 0xDF)
        return static_cast<unsigned char>(c + 0x20);
    if (c == 0xA8) // Ё
        return 0xB8;
    return c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A value as a read gives it back, before the length limit.
std::string_view CleanValue(std::string_view raw) {
    if (auto nul = raw.find('\0'); nul != std::string_view::npos)
        raw = raw.substr(0, nul);
    raw = Trim(raw);
    if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front())
        raw = raw.substr(1, raw.size() - 2);
    return raw;
}

struct TLine {
    std::size_t Begin; // first byte
    std::size_t End;   // one past the last byte before the line break
    std::size_t Next;  // one past the line break (== End on the last line without one)
};

// Splits a text into lines ending with CR LF, LF or CR, in time linear in the
// text's size whatever the mix of line ends.
class TLineScanner {
public:
    explicit TLineScanner(std::string_view text) : Text(text) {}

    bool Next(TLine& line) {
        if (Pos >= Text.size())
            return false;
        const std::size_t end = std::min(Find('\r', NextCr), Find('\n', NextLf));
        line.Begin = Pos;
        line.End = end;
        line.Next = end;
        if (end < Text.size()) {
            line.Next = end + 1;
            if (Text[end] == '\r' && end + 1 < Text.size() && Text[end + 1] == '\n')
                line.Next = end + 2;
        }
        Pos = line.Next;
        return true;
    }

private:
    // Position of the next `c` at or after Pos; `cached` remembers the last
    // answer so that each byte is looked at once.
    std::size_t Find(char c, std::size_t& cached) {
        if (cached == std::string_view::npos || cached < Pos) {
            const void* hit = std::memchr(Text.data() + Pos, c, Text.size() - Pos);
            cached = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - Text.data())
                         : Text.size();
        }
        return cached;
    }

    std::string_view Text;
    std::size_t Pos = 0;
    std::size_t NextCr = std::string_view::npos;
    std::size_t NextLf = std::string_view::npos;
};

// Where a key stands in the file, or where it would go.
struct TLocation {
    bool SectionFound = false;
    // Just past the last entry of the section (its header when it has none).
    std::size_t InsertAt = 0;
    // That line is the file's last and has no line break.
    bool InsertNeedsBreak = false;
    bool KeyFound = false;
    // The bytes after "=" on the key's line, up to the line break.
    std::size_t ValueBegin = 0;
    std::size_t ValueEnd = 0;
};

TLocation Locate(std::string_view text, std::string_view section, std::string_view key) {
    TLocation loc;
    TLineScanner scanner(text);
    TLine line;
    bool inSection = false;
    while (scanner.Next(line)) {
        std::size_t begin = line.Begin;
        if (begin == 0 && text.substr(0, Bom.size()) == Bom)
            begin = Bom.size();
        const std::size_t lead = SkipBlanks(text, begin, line.End);
        const std::string_view body = text.substr(lead, line.End - lead);
        if (body.empty() || body.front() == ';')
            continue;
        if (body.front() == '[') {
            const std::size_t close = body.find(']');
            if (close == std::string_view::npos)
                continue;
            if (inSection)
                break; // only the first section of a name counts
            if (SameName(Trim(body.substr(1, close - 1)), section)) {
                inSection = true;
                loc.SectionFound = true;
                loc.InsertAt = line.Next;
                loc.InsertNeedsBreak = line.Next == line.End;
            }
            continue;
        }
        if (!inSection)
            continue;
        const std::size_t eq = body.find('=');
        if (eq == std::string_view::npos)
            continue;
        loc.InsertAt = line.Next;
        loc.InsertNeedsBreak = line.Next == line.End;
        if (SameName(Trim(body.substr(0, eq)), key)) {
            loc.KeyFound = true;
            loc.ValueBegin = lead + eq + 1;
            loc.ValueEnd = line.End;
            break;
        }
    }
    return loc;
}

std::string Reason(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "нет доступа";
    case EROFS:
        return "файловая система доступна только для чтения";
    case ENOSPC:
        return "нет места на диске";
    case EDQUOT:
        return "превышена дисковая квота";
    case EIO:
        return "ошибка ввода-вывода";
    case ENOENT:
        return "папка не существует";
    case ENOTDIR:
        return "путь проходит через файл, а не через папку";
    case EISDIR:
        return "на месте файла находится папка";
    case ENAMETOOLONG:
        return "слишком длинный путь";
    case EMFILE:
    case ENFILE:
        return "открыто слишком много файлов";
    default:
        return "системная ошибка " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

std::string Message(const std::string& path, const std::string& reason) {
    return "Не удалось записать файл настроек «" + path + "»: " + reason;
}

// A name or value that the file cannot hold: the caller's mistake, not the
// system's refusal.
[[noreturn]] void Unstorable(const std::string& path, const std::string& reason) {
    throw EAppError(Message(path, reason));
}

bool ValidName(std::string_view name, bool section) {
    if (Trim(name) != name)
        return false;
    for (char c : name)
        if (c == '\r' || c == '\n' || c == '\0' || (section ? c == ']' : c == '='))
            return false;
    if (!section && !name.empty() && (name.front() == ';' || name.front() == '['))
        return false;
    return true;
}

// The value as it goes into the file: quoted when reading would change it.
std::string EncodeValue(std::string_view value) {
    if (CleanValue(value) == value)
        return std::string(value);
    return "\"" + std::string(value) + "\"";
}

// The file's text after one write of the profile rules (see IniFile.h).
std::string WithValue(const std::string& old, std::string_view section, std::string_view key,
                      std::string_view value) {
    const TLocation loc = Locate(old, section, key);
    const std::string stored = EncodeValue(value);
    std::string next;
    next.reserve(old.size() + section.size() + key.size() + stored.size() + 8);
    if (loc.KeyFound) {
        const std::size_t begin = SkipBlanks(old, loc.ValueBegin, loc.ValueEnd);
        next.append(old, 0, begin).append(stored).append(old, loc.ValueEnd);
    } else {
        const std::string entry = std::string(key) + "=" + stored + std::string(LineBreak);
        if (loc.SectionFound) {
            next.append(old, 0, loc.InsertAt);
            if (loc.InsertNeedsBreak)
                next.append(LineBreak);
            next.append(entry).append(old, loc.InsertAt);
        } else {
            next = old;
            if (!next.empty() && next != Bom && next.back() != '\r' && next.back() != '\n')
                next.append(LineBreak);
            next.append("[").append(section).append("]").append(LineBreak).append(entry);
        }
    }
    return next;
}

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ReadWhole(int fd, std::string& out, std::size_t hint) {
    out.clear();
    out.reserve(hint);
    char buffer[65536];
    while (out.size() <= static_cast<std::size_t>(MaxFileSize)) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        out.append(buffer, static_cast<std::size_t>(got));
    }
    return false;
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The temporary file of a write, removed unless it was renamed into place.
class TTempFile {
public:
    explicit TTempFile(std::string pattern) : Name(std::move(pattern)) {}
    ~TTempFile() {
        if (Fd >= 0)
            ::close(Fd);
        if (Created)
            ::unlink(Name.c_str());
    }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;

    bool Create() {
        Fd = IniFileSysCalls.MakeTemp(Name.data());
        Created = Fd >= 0;
        return Created;
    }
    bool WriteAll(std::string_view data) {
        while (!data.empty()) {
            const ssize_t put = IniFileSysCalls.Write(Fd, data.data(), data.size());
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            if (put == 0) {
                errno = ENOSPC;
                return false;
            }
            data.remove_prefix(static_cast<std::size_t>(put));
        }
        return true;
    }
    bool Close() {
        const int fd = std::exchange(Fd, -1);
        return ::close(fd) == 0;
    }
    void Kept() { Created = false; }

    std::string Name;
    int Fd = -1;

private:
    bool Created = false;
};

} // namespace

struct TIniFile::TCache {
    bool Known = false; // the fields below describe the file as last seen
    bool Exists = false;
    bool Racy = true;
    // The file is there but could not be read: it must not be overwritten.
    bool Unreadable = false;
    dev_t Dev = 0;
    ino_t Ino = 0;
    off_t Size = 0;
    timespec Mtime{};
    timespec Ctime{};
    std::string Content;
    // Cleaned values by the section's length, ":" and the folded names; nullopt
    // for a missing key.
    std::unordered_map<std::string, std::optional<std::string>> Memo;

    bool Matches(const struct stat& st) const {
        return Known && Exists && !Racy && Dev == st.st_dev && Ino == st.st_ino &&
               Size == st.st_size && SameTime(Mtime, st.st_mtim) && SameTime(Ctime, st.st_ctim);
    }
    void Take(std::string&& content) {
        if (content != Content) {
            Content = std::move(content);
            Memo.clear();
        }
    }
};

TIniFile::TIniFile(std::string path) : Path(std::move(path)), Cache(std::make_shared<TCache>()) {}

const TIniFile::TCache& TIniFile::Current() const {
    TCache& cache = *Cache;
    struct stat st;
    if (::stat(Path.c_str(), &st) == 0 && cache.Matches(st))
        return cache;
    // Not blocking: a pipe in the file's place must not hang the program.
    const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    std::string content;
    bool exists = false;
    cache.Unreadable = fd < 0 && errno != ENOENT;
    if (fd >= 0) {
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= MaxFileSize &&
            ReadWhole(fd, content, static_cast<std::size_t>(st.st_size)))
            exists = true;
        else
            cache.Unreadable = true;
        ::close(fd);
    }
    if (!exists) {
        content.clear();
        cache.Known = false;
        cache.Exists = false;
        cache.Take(std::move(content));
        return cache;
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const time_t newest = std::max(st.st_mtim.tv_sec, st.st_ctim.tv_sec);
    cache.Known = true;
    cache.Exists = true;
    cache.Racy = now.tv_sec - newest < RacySeconds;
    cache.Dev = st.st_dev;
    cache.Ino = st.st_ino;
    // What was read, which may differ from the size stat saw if the file grew.
    cache.Size = static_cast<off_t>(content.size()) == st.st_size ? st.st_size : -1;
    cache.Mtime = st.st_mtim;
    cache.Ctime = st.st_ctim;
    cache.Take(std::move(content));
    return cache;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
    const TCache& cache = Current();
    // The section's length first: names may hold any byte, NUL included, so
    // no separator alone could tell ("a\0b", "c") from ("a", "b\0c").
    std::string memoKey = std::to_string(section.size()) + ':';
    memoKey.reserve(memoKey.size() + section.size() + key.size());
    for (char c : section)
        memoKey += static_cast<char>(Fold(static_cast<unsigned char>(c)));
    for (char c : key)
        memoKey += static_cast<char>(Fold(static_cast<unsigned char>(c)));
    auto& memo = Cache->Memo;
    auto hit = memo.find(memoKey);
    if (hit == memo.end()) {
        const TLocation loc = Locate(cache.Content, section, key);
        std::optional<std::string> value;
        if (loc.KeyFound) {
            std::string_view clean =
                CleanValue(std::string_view(cache.Content)
                               .substr(loc.ValueBegin, loc.ValueEnd - loc.ValueBegin));
            value = std::string(clean.substr(0, MaxValueLength));
        }
        if (memo.size() >= MaxMemo)
            memo.clear();
        hit = memo.emplace(std::move(memoKey), std::move(value)).first;
    }
    return hit->second ? *hit->second : std::string(def);
}

bool ParseIniInteger(std::string_view text, std::int32_t& value) {
    bool sign = false;
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        sign = true;
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    unsigned base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.starts_with("$")) {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    std::uint64_t magnitude = 0;
    for (char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > 0xFFFFFFFFu)
            return false;
    }
    if (base == 16 && !sign) {
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        return true;
    }
    if (negative) {
        if (magnitude > 0x80000000u)
            return false;
        value = static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
        return true;
    }
    if (magnitude > 0x7FFFFFFFu)
        return false;
    value = static_cast<std::int32_t>(magnitude);
    return true;
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   std::int32_t def) const {
    std::int32_t value = def;
    return ParseIniInteger(ReadString(section, key, ""), value) ? value : def;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::Refuse(const std::string& reason) {
    const bool repeated = std::exchange(Refused, true);
    throw EWriteRefused(Message(Path, reason), repeated);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const TKeyValue one[] = {{key, value}};
    WriteStrings(section, one);
}

void TIniFile::WriteStrings(std::string_view section, std::span<const TKeyValue> values) {
    if (!ValidName(section, true))
        Unstorable(Path, "недопустимое имя раздела или ключа");
    for (const auto& [key, value] : values) {
        if (!ValidName(key, false))
            Unstorable(Path, "недопустимое имя раздела или ключа");
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
            Unstorable(Path, "значение содержит перевод строки или нулевой байт");
    }

    // A link is followed: the file it points to is replaced, the link stays.
    std::string target = Path;
    struct stat st;
    if (::lstat(Path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(Path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode))
            Refuse(S_ISDIR(st.st_mode) ? Reason(EISDIR) : "это не обычный файл");
        if ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            Refuse("файл доступен только для чтения");
    } else if (errno != ENOENT) {
        Refuse(Reason(errno));
    }

    const TCache& current = Current();
    if (current.Unreadable)
        Refuse("файл не удаётся прочитать");
    std::string next = current.Content;
    for (const auto& [key, value] : values)
        next = WithValue(next, section, key, value);

    TTempFile temp(Folder(target) + "/." + BaseName(target) + ".XXXXXX");
    if (!temp.Create())
        Refuse(Reason(errno));
    if (exists) {
        // Best effort: the owner and the permission bits of the old file.
        [[maybe_unused]] const int owned = ::fchown(temp.Fd, st.st_uid, st.st_gid);
        ::fchmod(temp.Fd, st.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(temp.Fd, 0666 & ~mask);
    }
    if (!temp.WriteAll(next) || IniFileSysCalls.Fsync(temp.Fd) != 0 || !temp.Close())
        Refuse(Reason(errno));
    if (IniFileSysCalls.Rename(temp.Name.c_str(), target.c_str()) != 0)
        Refuse(Reason(errno));
    temp.Kept();
    Refused = false;
    // Make the rename itself durable. The new file is in place already, so a
    // failure here is not reported as a refused write.
    const int dir = ::open(Folder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // The next read compares the file with these bytes instead of trusting them.
    Cache->Known = false;
    Cache->Take(std::move(next));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

TIniFile& ObtainIniFile() {
    if (!IniFile) {
        std::string folder;
        if (char* cwd = ::getcwd(nullptr, 0)) {
            folder = cwd;
            std::free(cwd);
        } else {
            folder = ".";
        }
        if (folder.empty() || folder.back() != '/')
            folder += '/';
        IniFile = new TIniFile(folder + "settings.ini");
    }
    return *IniFile;
}

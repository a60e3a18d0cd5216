/*
 * Loads files below one root folder as assets and remembers the results. Load turns a path into a
 * real file through Find, picks the kind for the type, and returns the remembered object if it is
 * still alive. Otherwise it maps the file, decodes it and stores the result. Root and remembered
 * objects live in one shared State without locking, so calls must stay on one thread.
 */
#include "runtime/content/built_in_resources.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <span>
#include <utility>
#include <vector>

#include "runtime/content/builtin_kinds.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"

namespace fs = std::filesystem;

namespace content {
namespace {

struct State {
    fs::path root;
    // By file and type; a load by another spelling of the same file gives the same object.
    std::map<std::pair<std::string, std::string>, engine::Ref<engine::Object>> loaded;
};

State& state() {
    static State s;
    return s;
}

// The path below the root, or empty when it is absolute or climbs out.
fs::path inside(const std::string& path) {
    if (path.empty()) return {};
    // Normalising first lets harmless detours through: "a/../b" becomes "b", while "a/../../b"
    // becomes "../b" and is refused below.
    const fs::path relative = fs::path(path).lexically_normal();
    if (relative.is_absolute() || relative.has_root_name() || relative.empty()) return {};
    for (const auto& part : relative)
        if (part == "..") return {};
    return relative;
}

// A file's bytes mapped for the decoder: fonts of several megabytes are among the resources, and a
// decoder copies what it keeps.
class MappedFile {
public:
    explicit MappedFile(const fs::path& file) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw engine::Exception("cannot read " + file.string());
        struct stat info {};
        // mmap rejects a length of zero, so an empty file is not mapped; _data stays null and
        // Bytes gives an empty span.
        if (::fstat(fd, &info) == 0 && info.st_size > 0) {
            _size = static_cast<std::size_t>(info.st_size);
            // The mapping outlives the descriptor, which can therefore be closed before the result
            // is checked, on success and failure alike.
            _data = ::mmap(nullptr, _size, PROT_READ, MAP_PRIVATE, fd, 0);
        }
        ::close(fd);
        if (_data == MAP_FAILED) {
            _data = nullptr;
            throw engine::Exception("cannot read " + file.string());
        }
    }
    // Spans from Bytes end with this object; nothing decoded may still point into them.
    ~MappedFile() {
        if (_data) ::munmap(_data, _size);
    }
    // A copy would unmap the same memory a second time.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    std::span<const std::uint8_t> Bytes() const {
        return _data ? std::span(static_cast<const std::uint8_t*>(_data), _size) : std::span<const std::uint8_t>();
    }

private:
    void* _data = nullptr;
    std::size_t _size = 0;
};

const AssetKind* kindOf(TypeKey type) {
    if (const auto* kind = AssetKinds::Find(type)) return kind;
    // Kinds are registered on the first miss, so no start-up call is needed. Registering again
    // replaces kinds, but pointers to the old ones stay valid because Register keeps them
    // allocated.
    RegisterBuiltInKinds();
    return AssetKinds::Find(type);
}

}  // namespace

void BuiltInResources::SetRoot(fs::path dir) {
    auto& s = state();
    s.root = std::move(dir);
    s.loaded.clear();
}

const fs::path& BuiltInResources::Root() { return state().root; }

fs::path BuiltInResources::Find(const std::string& path) {
    const auto& root = state().root;
    const fs::path relative = inside(path);
    if (root.empty() || relative.empty()) return {};
    std::error_code ec;
    const fs::path exact = root / relative;
    // An exact file name wins over any match by stem.
    if (fs::is_regular_file(exact, ec)) return exact;
    const fs::path folder = exact.parent_path();
    // This is the whole last part of the path, dots included: "icon.v2" finds "icon.v2.png", while
    // "icon" does not, because only the last extension is cut from a candidate.
    const std::string stem = exact.filename().string();
    fs::path found;
    // The error code overloads keep a missing folder from throwing; the loop is then skipped and
    // the result is empty.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& candidate = it->path();
        if (candidate.stem().string() != stem || !it->is_regular_file(ec)) continue;
        // The first by name, whatever order the folder lists them in.
        if (found.empty() || candidate.filename() < found.filename()) found = candidate;
    }
    return found;
}

engine::Ref<engine::Object> BuiltInResources::Load(const std::string& path, TypeKey type) {
    const fs::path file = Find(path);
    if (file.empty()) return {};
    const AssetKind* kind = kindOf(type);
    if (!kind || !kind->Decode) return {};
    auto& s = state();
    // The kind is part of the key, so one file loaded as text and as a texture gives two separate
    // objects.
    const auto key = std::make_pair(file.string(), kind->Name);
    if (auto it = s.loaded.find(key); it != s.loaded.end()) {
        // The object may have been destroyed elsewhere; its dead entry is dropped and the file is
        // decoded again.
        if (it->second.Alive()) return it->second;
        s.loaded.erase(it);
    }
    const std::string relative = file.lexically_relative(s.root).generic_string();
    try {
        // Must stay in scope until Decode returns, since the context only holds a view of these
        // bytes.
        const MappedFile bytes(file);
        DecodeContext context;
        context.Bytes = bytes.Bytes();
        context.Name = file.stem().string();
        context.Address = relative;
        context.EntryName = relative;
        // Authored references inside a built-in file name other built-in files.
        context.Resolve = [](const std::string& address, TypeKey wanted) { return Load(address, wanted); };
        // Decoding can re-enter Load through Resolve and add entries to the map, so no iterator
        // from the lookup above is used after this point.
        auto asset = kind->Decode(context);
        if (asset.IsNull()) return {};
        // Only successes are remembered; a file that failed is read, and its warning logged, again
        // on the next call.
        s.loaded[key] = asset;
        return asset;
    } catch (const std::exception& e) {
        engine::Log::Warning("built-in resource " + relative + " cannot be loaded as " + kind->Name + ": " +
                             engine::ExceptionMessage(e));
        return {};
    }
}

void BuiltInResources::UnloadAll() {
    auto& s = state();
    // The map is emptied before anything is destroyed, so a Load or SetRoot triggered by a
    // destruction cannot disturb the loop.
    auto loaded = std::move(s.loaded);
    s.loaded.clear();
    // Destroying one object may already have taken another with it, hence the check on each.
    for (auto& [key, object] : loaded)
        if (object.Alive()) engine::Object::DestroyImmediate(object);
}

}  // namespace content

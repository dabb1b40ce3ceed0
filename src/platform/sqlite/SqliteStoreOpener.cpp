// The opener of the save stores (declared with the store in SqliteStore.h).
#include <stdlib.h>

#include <chrono>
#include <system_error>
#include <utility>

#include "platform/sqlite/SqliteStore.h"

namespace tenring {

SqliteStoreOpener::SqliteStoreOpener(Mode mode, std::filesystem::path where, DebugLog& log,
                                     bool ownsFolder)
    : mode_(mode), where_(std::move(where)), log_(log), ownsFolder_(ownsFolder) {}

std::unique_ptr<SqliteStoreOpener> SqliteStoreOpener::atFile(std::filesystem::path file,
                                                             DebugLog& log) {
    return std::unique_ptr<SqliteStoreOpener>(
        new SqliteStoreOpener(Mode::File, std::move(file), log, false));
}

std::unique_ptr<SqliteStoreOpener> SqliteStoreOpener::inFolder(std::filesystem::path folder,
                                                               DebugLog& log) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // a failure shows when the file is opened
    return std::unique_ptr<SqliteStoreOpener>(
        new SqliteStoreOpener(Mode::Folder, std::move(folder), log, false));
}

std::unique_ptr<SqliteStoreOpener> SqliteStoreOpener::temporary(DebugLog& log) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "tenring-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        // No temporary folder: the store falls back to memory when it cannot open its file.
        return std::unique_ptr<SqliteStoreOpener>(
            new SqliteStoreOpener(Mode::Folder, base / "tenring-store-unavailable", log, false));
    }
    return std::unique_ptr<SqliteStoreOpener>(
        new SqliteStoreOpener(Mode::Folder, pattern, log, true));
}

SqliteStoreOpener::~SqliteStoreOpener() {
    stores_.clear();
    if (ownsFolder_) {
        std::error_code ec;
        std::filesystem::remove_all(where_, ec);
    }
}

std::filesystem::path SqliteStoreOpener::fileFor(const std::string& name) const {
    return mode_ == Mode::File ? where_ : where_ / (name + ".sqlite");
}

KeyValueStore& SqliteStoreOpener::open(const std::string& name) {
    std::filesystem::path file = fileFor(name);
    auto& slot = stores_[file];
    if (!slot) {
        slot = std::make_unique<SqliteStore>(file, log_, notice_, heldElsewhere_);
        for (int i = 0; i < steps_; ++i) slot->beginStep();
    }
    return *slot;
}

void SqliteStoreOpener::setNotice(SaveNotice notice) {
    notice_ = std::move(notice);
    for (auto& [file, store] : stores_) store->notice_ = notice_;
}

std::uint64_t SqliteStoreOpener::commits() const {
    std::uint64_t n = 0;
    for (const auto& [file, store] : stores_) n += store->commits();
    return n;
}

double SqliteStoreOpener::realMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void SqliteStoreOpener::beginStep() {
    ++steps_;
    for (auto& [file, store] : stores_) store->beginStep();
}

void SqliteStoreOpener::endStep() {
    if (steps_ > 0) --steps_;
    for (auto& [file, store] : stores_) store->endStep();
}

void SqliteStoreOpener::onFrame(double nowMs) {
    if (nowMs - lastRetryMs_ < 1000) return;
    lastRetryMs_ = nowMs;
    for (auto& [file, store] : stores_)
        if (!store->saving()) store->retry();
}

}  // namespace tenring

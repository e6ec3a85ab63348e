/*
 * Turns a folder and a file name into a path under one root and hands it to whatever produces the
 * contents: a canvas, a block of bytes or a file copy. Each write goes through prepare first,
 * which makes the folder and counts the file. runJobs shares one writer among its threads, so the
 * mutex covers folder creation and the counter, while the writing itself runs unlocked and in
 * parallel.
 */
#include "AssetWriter.h"

#include <atomic>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace assetgen {

AssetWriter::AssetWriter(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path AssetWriter::prepare(const std::string& folder, const std::string& name) {
    const std::filesystem::path dir = root_ / folder;
    {
        std::lock_guard lock(mutex_);
        std::filesystem::create_directories(dir);
        ++count_;
    }
    return dir / name;
}

void AssetWriter::png(const std::string& folder, const std::string& name, const Canvas& canvas) {
    canvas.writePng(prepare(folder, name).string());
}

void AssetWriter::jpeg(const std::string& folder, const std::string& name, const Canvas& canvas) {
    canvas.writeJpeg(prepare(folder, name).string());
}

void AssetWriter::bytes(const std::string& folder, const std::string& name,
                        const std::vector<unsigned char>& data) {
    const auto path = prepare(folder, name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void AssetWriter::copy(const std::string& folder, const std::string& name,
                       const std::filesystem::path& from) {
    const auto path = prepare(folder, name);
    std::filesystem::copy_file(from, path, std::filesystem::copy_options::overwrite_existing);
}

size_t AssetWriter::count() const {
    std::lock_guard lock(mutex_);
    return count_;
}

void runJobs(const std::vector<Job>& jobs, AssetWriter& writer, unsigned threads) {
    // The shared index is the whole work queue: next++ gives an index to one worker, which stops
    // once its index reaches jobs.size().
    std::atomic<size_t> next{0};
    std::mutex errorMutex;
    std::exception_ptr error;
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            // An exception leaving a thread function would end the process, so it is kept here and
            // the worker goes on with the next job.
            try {
                jobs[i](writer);
            } catch (...) {
                std::lock_guard lock(errorMutex);
                if (!error)
                    error = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i)
        pool.emplace_back(worker);
    for (auto& t : pool)
        t.join();
    if (error)
        std::rethrow_exception(error);
}

} // namespace assetgen

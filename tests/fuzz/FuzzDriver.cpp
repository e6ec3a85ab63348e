// The plain fuzz driver: runs a target over every file of a seed corpus, then over a bounded
// number of inputs made by mutating them. The mutations are drawn from a fixed seed, so a run
// is reproducible: a failure names the input number, and --dump N writes that input out.
//
//   fuzz_NAME CORPUS_DIR [--runs N] [--seed S] [--max-size BYTES] [--dump K]
#include "FuzzTarget.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <signal.h>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

struct Options {
    std::string corpus;
    long runs = 10000;
    unsigned long seed = 1;
    std::size_t maxSize = 64 * 1024;
    long dump = -1;
};

// Message written if the process dies on an input; filled in before each run.
char deathNote[256] = "";

void writeDeathNote() {
    if (deathNote[0] != '\0') {
        ssize_t written = ::write(2, deathNote, std::strlen(deathNote));
        (void)written;
    }
}

void onFatalSignal(int signal) {
    writeDeathNote();
    std::raise(signal); // the handler was reset: the default action ends the process
}

struct Corpus {
    std::vector<std::string> names;
    std::vector<std::string> inputs;
};

Corpus readCorpus(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    Corpus corpus;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        corpus.names.push_back(file.string());
        corpus.inputs.emplace_back(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
    }
    return corpus;
}

// Words of the corpus (split at spaces, line breaks and a few separators): the mutator
// inserts them so that mutated inputs keep speaking the input's language.
std::vector<std::string> dictionaryOf(const std::vector<std::string>& corpus) {
    std::vector<std::string> words;
    for (const std::string& input : corpus) {
        std::string word;
        for (char c : input + '\n') {
            if (std::strchr(" \t\r\n/:,", c) != nullptr) {
                if (!word.empty() && word.size() <= 32) {
                    words.push_back(word);
                }
                word.clear();
                words.push_back(std::string(1, c));
            } else {
                word += c;
            }
        }
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

class Mutator {
public:
    Mutator(const std::vector<std::string>& corpus, unsigned long seed, std::size_t maxSize)
        : corpus_(corpus), words_(dictionaryOf(corpus)), random_(seed), maxSize_(maxSize) {}

    std::string next() {
        std::string input = corpus_[pick(corpus_.size())];
        const int steps = 1 + static_cast<int>(pick(4));
        for (int i = 0; i < steps; ++i) {
            mutate(input);
        }
        if (input.size() > maxSize_) {
            input.resize(maxSize_);
        }
        return input;
    }

private:
    std::size_t pick(std::size_t n) { return n == 0 ? 0 : random_() % n; }

    void mutate(std::string& input) {
        const std::size_t at = pick(input.size() + 1);
        switch (pick(8)) {
        case 0: // flip a bit
            if (!input.empty()) {
                input[pick(input.size())] ^= static_cast<char>(1 << pick(8));
            }
            break;
        case 1: // any byte
            if (!input.empty()) {
                input[pick(input.size())] = static_cast<char>(pick(256));
            }
            break;
        case 2: // insert a byte
            input.insert(at, 1, static_cast<char>(pick(256)));
            break;
        case 3: { // erase a range
            const std::size_t length = 1 + pick(8);
            if (at < input.size()) {
                input.erase(at, length);
            }
            break;
        }
        case 4: { // repeat a range many times (deep nesting, long lines, big numbers)
            if (input.empty()) {
                break;
            }
            const std::size_t from = pick(input.size());
            const std::string chunk = input.substr(from, 1 + pick(4));
            const std::size_t most[] = {16, 4096, maxSize_ / chunk.size()};
            const std::size_t times = 1 + pick(most[pick(10) == 0 ? 2 : pick(2)]);
            std::string repeated;
            for (std::size_t i = 0; i < times && repeated.size() < maxSize_; ++i) {
                repeated += chunk;
            }
            input.insert(from, repeated);
            break;
        }
        case 5: // insert a word of the corpus
            if (!words_.empty()) {
                input.insert(at, words_[pick(words_.size())]);
            }
            break;
        case 6: { // splice with another input
            const std::string& other = corpus_[pick(corpus_.size())];
            const std::size_t from = pick(other.size() + 1);
            input = input.substr(0, at) + other.substr(from);
            break;
        }
        default: // cut short
            input.resize(at);
            break;
        }
    }

    const std::vector<std::string>& corpus_;
    std::vector<std::string> words_;
    std::mt19937_64 random_;
    std::size_t maxSize_;
};

void run(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

bool parseOptions(int argc, char** argv, Options& options) {
    if (argc < 2) {
        return false;
    }
    options.corpus = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--runs") {
            options.runs = std::atol(value);
        } else if (name == "--seed") {
            options.seed = std::strtoul(value, nullptr, 10);
        } else if (name == "--max-size") {
            options.maxSize = std::strtoul(value, nullptr, 10);
        } else if (name == "--dump") {
            options.dump = std::atol(value);
        } else {
            return false;
        }
    }
    return (argc % 2) == 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: " << argv[0]
                  << " CORPUS_DIR [--runs N] [--seed S] [--max-size BYTES] [--dump K]\n";
        return 2;
    }
    const Corpus seeds = readCorpus(options.corpus);
    const std::vector<std::string>& corpus = seeds.inputs;
    if (corpus.empty()) {
        std::cerr << "fuzz: no seed inputs in " << options.corpus << "\n";
        return 2;
    }
    Mutator mutator(corpus, options.seed, options.maxSize);
    if (options.dump >= 0) {
        std::string input;
        for (long i = 0; i <= options.dump; ++i) {
            input = mutator.next();
        }
        std::cout << input;
        return 0;
    }
    if (__sanitizer_set_death_callback != nullptr) {
        __sanitizer_set_death_callback(writeDeathNote);
    } else {
        // On a stack of its own, so that a stack overflow still gets its note written.
        static std::vector<char> signalStack(1 << 16);
        stack_t stack{};
        stack.ss_sp = signalStack.data();
        stack.ss_size = signalStack.size();
        sigaltstack(&stack, nullptr);
        struct sigaction action {};
        action.sa_handler = onFatalSignal;
        action.sa_flags = SA_ONSTACK | SA_RESETHAND;
        for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
            sigaction(signal, &action, nullptr);
        }
    }
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        std::snprintf(deathNote, sizeof deathNote, "fuzz: failed on the seed file %s\n",
                      seeds.names[i].c_str());
        run(corpus[i]);
    }
    for (long i = 0; i < options.runs; ++i) {
        std::snprintf(deathNote, sizeof deathNote,
                      "fuzz: failed on input %ld; write it out with: %s %s --seed %lu --dump %ld\n",
                      i, argv[0], options.corpus.c_str(), options.seed, i);
        run(mutator.next());
    }
    std::cout << "fuzz: " << corpus.size() << " seed files and " << options.runs
              << " mutated inputs, no failure\n";
    return 0;
}

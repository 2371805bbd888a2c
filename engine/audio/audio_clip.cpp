/*
 * Turns RIFF/WAVE bytes into interleaved float samples and makes the resulting clips available
 * through `Resources`. The registered loader resolves a path to a file, reads it and hands the
 * bytes to `FromWav`, which runs `Decode` on a fresh clip. `Load` reaches that loader by a
 * resource lookup, and the two async forms queue their lookups on the main thread and return a
 * task at once. All three make sure the loader is registered before they look anything up.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"

namespace engine {

namespace {

// Assembles the value from the highest byte down, so the result depends on neither the host's byte
// order nor alignment. The bytes 44 AC 00 00 (hex) give 44100. The index is unchecked: callers
// must make sure that four bytes exist at `at`.
uint32_t U32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// Walks the chunks in file order and stops at the first "data" chunk. Fields of `clip` are filled
// along the way, so after a failure it may be half written; `FromWav` then drops it.
bool Decode(std::string_view b, AudioClip& clip, std::string* error) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return Fail(error, "not a WAV file");
    int format = 0, bits = 0;
    bool haveFmt = false;
    size_t at = 12;
    // Eight bytes are a chunk's id and size. This test also keeps `b.size() - body` below from
    // wrapping around.
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        size_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (size > b.size() - body) size = b.size() - body;  // tolerate a truncated last chunk
        if (id == "fmt ") {
            if (size < 16) return Fail(error, "short format chunk");
            format = U16(b, body);
            clip.channels = U16(b, body + 2);
            clip.frequency = static_cast<int>(U32(b, body + 4));
            bits = U16(b, body + 14);
            // The size test covers the two bytes read at offset 24; a shorter chunk keeps the
            // extensible code and is refused later as unsupported.
            if (format == 0xFFFE && size >= 26) format = U16(b, body + 24);  // extensible: sub-format's first word
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt) return Fail(error, "data before format");
            if (clip.channels < 1 || clip.channels > 2) return Fail(error, "only mono or stereo");
            if (clip.frequency <= 0 || clip.frequency > 384000) return Fail(error, "bad sample rate");
            int bytesPer = bits / 8;
            bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            bool flt = format == 3 && bits == 32;
            // This check must come before the division below: a bit depth under 8 makes `bytesPer`
            // zero.
            if (!pcm && !flt) return Fail(error, "unsupported sample format");
            size_t n = size / bytesPer;
            // Drops an incomplete last frame: 10 bytes of 16-bit stereo hold 5 samples, of which 4
            // are kept.
            n -= n % clip.channels;
            clip.samples.resize(n);
            const char* p = b.data() + body;
            for (size_t i = 0; i < n; ++i, p += bytesPer) {
                float v = 0;
                if (flt) {
                    // The bits are assembled as an integer and then copied, which reinterprets
                    // them as a float without an aliasing or alignment problem.
                    uint32_t u = U32(std::string_view(p, 4), 0);
                    std::memcpy(&v, &u, 4);
                } else if (bits == 8) {
                    // 8-bit WAV data is unsigned with silence at 128, so 0 becomes -1 and 255
                    // becomes about 0.992.
                    v = (static_cast<unsigned char>(p[0]) - 128) / 128.0f;
                } else if (bits == 16) {
                    v = static_cast<int16_t>(U16(std::string_view(p, 2), 0)) / 32768.0f;
                } else if (bits == 24) {
                    // Only the top byte is signed, and it carries the sign of the whole sample: FF
                    // FF FF gives 65535 - 65536 = -1.
                    int32_t s = (static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8) |
                                 (static_cast<signed char>(p[2]) * 65536));
                    v = s / 8388608.0f;
                } else {
                    v = static_cast<int32_t>(U32(std::string_view(p, 4), 0)) / 2147483648.0f;
                }
                clip.samples[i] = v;
            }
            return true;
        }
        // Chunks are padded to an even length, and the pad byte is not counted in the size: a
        // 5-byte body at 20 puts the next header at 26.
        at = body + size + (size & 1);
    }
    return Fail(error, "no data chunk");
}

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Registers the loader during static initialisation, so that a direct `Resources` lookup can find
// it without a prior call to `Load`.
struct AutoRegister {
    AutoRegister() { AudioClip::RegisterLoader(); }
} autoRegister;

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::string_view bytes, std::string* error) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    if (!Decode(bytes, *clip, error)) return nullptr;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float seconds, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->frequency = frequency;
    // A negative length gives an empty clip. The clip stays mono, so samples equal frames: 0.5 s
    // at 22050 is 11025 zeros.
    clip->samples.assign(static_cast<size_t>(std::max(0.0f, seconds) * frequency), 0.0f);
    return clip;
}

void AudioClip::RegisterLoader() {
    static bool done = false;
    if (done) return;
    done = true;
    Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
        // A file that does not resolve returns null without a log line; only a file that was found
        // but cannot be read or decoded is logged.
        auto file = Resources::ResolveFile(path, {".wav"});
        if (!file) return nullptr;
        auto bytes = Files::ReadBytes(*file);
        if (!bytes) {
            Log::Error("AudioClip: cannot read " + path + ": file unreadable");
            return nullptr;
        }
        std::string error;
        // The view only borrows `bytes`, which is enough because decoding writes its own float
        // samples. The clip is named by the last path part, so "Sounds/ui/click" becomes "click".
        auto clip = FromWav(BaseName(path),
                            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
        if (!clip) Log::Error("AudioClip: cannot read " + path + ": " + error);
        return clip;
    });
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    RegisterLoader();
    return Resources::Load<AudioClip>("Sounds/" + std::string(name));
}

Task<std::shared_ptr<AudioClip>> AudioClip::LoadAsync(std::string name) {
    RegisterLoader();
    TaskCompletionSource<std::shared_ptr<AudioClip>> tcs;
    // `name` is captured by value because the lambda runs after this function has returned.
    MainThreadQueue::I().Enqueue([tcs, name]() mutable { tcs.TrySetResult(Load(name)); });
    return tcs.task();
}

Task<std::vector<std::shared_ptr<AudioClip>>> AudioClip::LoadAllAsync(std::string folder) {
    RegisterLoader();
    TaskCompletionSource<std::vector<std::shared_ptr<AudioClip>>> tcs;
    // Unlike `Load`, this passes the folder on as given, with no "Sounds/" put in front.
    MainThreadQueue::I().Enqueue([tcs, folder]() mutable { tcs.TrySetResult(Resources::LoadAll<AudioClip>(folder)); });
    return tcs.task();
}

}  // namespace engine

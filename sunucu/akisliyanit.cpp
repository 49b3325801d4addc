/*
 * Sends a reply body as an HTTP chunked stream, gzip-compressed on the fly when the request's
 * Accept-Encoding mentions gzip. akisliYanitGonder sets the headers and gives httplib a provider
 * that writes the Yanit's govde first, then lets its akis callback write the rest through the same
 * writer. GzipYazici wraps zlib's deflate around the DataSink, and bitir must follow the last yaz
 * so the gzip trailer is written.
 */
#include "sunucu/akisliyanit.h"

#include <array>
#include <httplib.h>
#include <memory>
#include <zlib.h>

#include "sunucu/dagitici.h"

namespace {

// A gzip stream written to the connection as it is made.
class GzipYazici
{
public:
    explicit GzipYazici(httplib::DataSink &hedef)
        : hedef_(hedef)
    {
        // A window size of 15 + 16 makes zlib write a gzip header and trailer. If setup fails,
        // hazir_ stays false and every later write returns false.
        hazir_ =
            deflateInit2(&z_, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~GzipYazici()
    {
        if (hazir_)
            deflateEnd(&z_);
    }
    GzipYazici(const GzipYazici &) = delete;
    GzipYazici &operator=(const GzipYazici &) = delete;

    bool yaz(std::string_view parca) { return sikistir(parca, Z_NO_FLUSH); }
    bool bitir() { return sikistir({}, Z_FINISH); }

private:
    bool sikistir(std::string_view parca, int kip)
    {
        if (!hazir_)
            return false;
        z_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(parca.data()));
        z_.avail_in = static_cast<uInt>(parca.size());
        int sonuc = Z_OK;
        do {
            z_.next_out = reinterpret_cast<Bytef *>(tampon_.data());
            z_.avail_out = static_cast<uInt>(tampon_.size());
            sonuc = deflate(&z_, kip);
            if (sonuc == Z_STREAM_ERROR)
                return false;
            const std::size_t dolu = tampon_.size() - z_.avail_out;
            if (dolu > 0 && !hedef_.write(tampon_.data(), dolu))
                return false;
        } while (z_.avail_out == 0 || (kip == Z_FINISH && sonuc != Z_STREAM_END));
        return true;
    }

    httplib::DataSink &hedef_;
    z_stream z_ {};
    bool hazir_ = false;
    std::array<char, 64 * 1024> tampon_ {};
};

} // namespace

void akisliYanitGonder(const httplib::Request &istek, httplib::Response &yanit, Yanit sonuc)
{
    // A plain substring search on the header value decides compression.
    const bool gzip = istek.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
    if (gzip)
        yanit.set_header("Content-Encoding", "gzip");
    // With a parameter the type is not one the library compresses on its own.
    const std::string tur = sonuc.icerikTuru + "; charset=utf-8";
    yanit.set_chunked_content_provider(
        tur, [sonuc = std::move(sonuc), gzip](size_t, httplib::DataSink &hedef) {
            std::unique_ptr<GzipYazici> z;
            if (gzip)
                z = std::make_unique<GzipYazici>(hedef);
            const auto yaz = [&](std::string_view p) {
                return z ? z->yaz(p) : hedef.write(p.data(), p.size());
            };
            // Any failed write stops the provider before done(), so the client sees the reply cut
            // off rather than complete.
            if (!yaz(sonuc.govde) || !sonuc.akis(yaz) || (z && !z->bitir()))
                return false; // cut off: the client sees a broken reply
            hedef.done();
            return true;
        });
}

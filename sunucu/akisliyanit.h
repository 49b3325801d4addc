#pragma once

struct Yanit;

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

// Sends a reply whose body is made as it goes (Yanit::akis: a large document), chunked. A client
// that accepts gzip gets it compressed at zlib's fastest level: a body of byte values is 3.6
// characters per byte of the document, and the library's own level would spend ten times the CPU
// on it to save a tenth more.
void akisliYanitGonder(const httplib::Request &istek, httplib::Response &yanit, Yanit sonuc);

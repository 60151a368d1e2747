// Turns the window skins into the pictures a web page of a match carries, as a C++ header of
// data: URLs (src/page/PageArt.h, committed, so that the pages build without Qt). Each skin
// becomes a JPEG of its sharp (2x) picture and a PNG mask of its outline, taken by the
// window's own rule: every pixel of the bottom-left pixel's colour lies outside. Not part of
// the program's build:
//   cmake -S tools/page-art -B /tmp/page-art -G Ninja && cmake --build /tmp/page-art
//   /tmp/page-art/page-art src/ui/skins src/page/PageArt.h          (write the header)
//   /tmp/page-art/page-art --check src/ui/skins src/page/PageArt.h  (check it is current)
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int JpegQuality = 65;

QByteArray encoded(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        return {};
    return bytes;
}

// Opaque inside the outline, transparent outside: a two-colour PNG.
QImage outlineMask(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb key = rgb.pixel(0, rgb.height() - 1) & 0xFFFFFF;
    QImage mask(rgb.size(), QImage::Format_Indexed8);
    mask.setColorTable({qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255)});
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = mask.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = (row[x] & 0xFFFFFF) == key ? 0 : 1;
    }
    return mask;
}

bool addSkin(std::string& header, const QString& dir, const char* file, const char* name) {
    const QImage picture(dir + "/" + file);
    if (picture.isNull()) {
        std::fprintf(stderr, "page-art: cannot read %s/%s\n", qPrintable(dir), file);
        return false;
    }
    const QByteArray jpeg =
        encoded(picture.convertToFormat(QImage::Format_RGB888), "JPG", JpegQuality);
    const QByteArray png = encoded(outlineMask(picture), "PNG", 0);
    if (jpeg.isEmpty() || png.isEmpty()) {
        std::fprintf(stderr, "page-art: cannot encode %s (is Qt's JPEG plugin there?)\n", file);
        return false;
    }
    header += "inline constexpr const char* " + std::string(name) +
              "Picture =\n    \"data:image/jpeg;base64," + jpeg.toBase64().toStdString() + "\";\n";
    header += "inline constexpr const char* " + std::string(name) +
              "Mask =\n    \"data:image/png;base64," + png.toBase64().toStdString() + "\";\n";
    header += "inline constexpr int " + std::string(name) +
              "Width = " + std::to_string(picture.width() / 2) + ";\n";
    header += "inline constexpr int " + std::string(name) +
              "Height = " + std::to_string(picture.height() / 2) + ";\n";
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool check = argc == 4 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 3 && !check) {
        std::fprintf(stderr, "usage: page-art [--check] SKINS_DIR HEADER\n");
        return 2;
    }
    if (check)
        ++argv;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    std::string header =
        "#pragma once\n// Made by tools/page-art from the window skins: do not edit.\n"
        "// clang-format off\n\n"
        "namespace html::art {\n";
    if (!addSkin(header, dir, "main@2x.png", "Main") ||
        !addSkin(header, dir, "stats@2x.png", "Stats"))
        return 1;
    header += "} // namespace html::art\n";
    if (check) {
        std::string committed;
        if (FILE* in = std::fopen(argv[2], "rb")) {
            char buffer[65536];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
                committed.append(buffer, n);
            std::fclose(in);
        }
        if (committed != header) {
            std::fprintf(stderr, "page-art: %s is not the skins' pictures: run page-art\n",
                         argv[2]);
            return 1;
        }
        return 0;
    }
    FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(header.data(), 1, header.size(), out) != header.size() ||
        std::fclose(out) != 0) {
        std::fprintf(stderr, "page-art: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

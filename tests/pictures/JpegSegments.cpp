// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "tests/pictures/JpegSegments.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace {

// Restart markers are RST0 through RST7, a contiguous range.
bool IsRestart(std::uint8_t marker) {
  return marker >= JpegMarker::RST0 && marker <= JpegMarker::RST7;
}

// Walks the bytes once, from SOI to EOI, and throws runtime_error on any break in the layout. It
// holds a reference, so the vector must outlive the reader.
class TSegmentReader {
 public:
  explicit TSegmentReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  std::vector<TJpegSegment> ReadAll() {
    if (bytes_.size() < 2 || bytes_[0] != 0xFF || bytes_[1] != JpegMarker::SOI) {
      throw std::runtime_error("the file does not start with SOI");
    }
    // SOI has no length field, so it is recorded with an empty payload.
    std::vector<TJpegSegment> segments{{JpegMarker::SOI, {}}};
    position_ = 2;
    for (;;) {
      const std::uint8_t marker = ReadMarker();
      if (marker == JpegMarker::EOI) {
        // Bytes after EOI are rejected, so the reading is exact to the file's end.
        if (position_ != bytes_.size()) throw std::runtime_error("bytes follow EOI");
        segments.push_back({marker, {}});
        return segments;
      }
      if (IsRestart(marker)) {
        // A restart marker is accepted only straight after SOS or another restart, that is, inside
        // scan data.
        if (segments.back().Marker != JpegMarker::SOS && !IsRestart(segments.back().Marker)) {
          throw std::runtime_error("restart marker outside a scan");
        }
        segments.push_back({marker, {}});
        SkipEntropyCodedData();
        continue;
      }
      segments.push_back({marker, ReadPayload()});
      // Scan data after the SOS header has no length field, so the reader moves on to the next
      // marker.
      if (marker == JpegMarker::SOS) SkipEntropyCodedData();
    }
  }

 private:
  void Need(std::size_t count) const {
    // position_ never passes the size, so this subtraction does not wrap.
    if (bytes_.size() - position_ < count) {
      throw std::runtime_error("the file ends inside a segment at byte " +
                               std::to_string(position_));
    }
  }

  std::uint8_t ReadMarker() {
    Need(2);
    if (bytes_[position_] != 0xFF) {
      throw std::runtime_error("no marker at byte " + std::to_string(position_));
    }
    const std::uint8_t marker = bytes_[position_ + 1];
    position_ += 2;
    return marker;
  }

  std::vector<std::uint8_t> ReadPayload() {
    Need(2);
    // The big-endian length counts its own two bytes: a length of 16 means 14 payload bytes.
    const std::size_t length = bytes_[position_] << 8 | bytes_[position_ + 1];
    if (length < 2) throw std::runtime_error("segment length below 2");
    Need(length);
    const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(position_);
    position_ += length;
    // The payload starts after the two length bytes.
    return {begin + 2, bytes_.begin() + static_cast<std::ptrdiff_t>(position_)};
  }

  // Moves to the next marker that is not a stuffed 0xFF 0x00 inside the data.
  void SkipEntropyCodedData() {
    while (position_ + 1 < bytes_.size()) {
      // An 0xFF followed by 0x00 is a stuffed data byte. Any other pair starting with 0xFF ends
      // the data, with position_ left at the 0xFF.
      if (bytes_[position_] == 0xFF && bytes_[position_ + 1] != 0x00) return;
      ++position_;
    }
    throw std::runtime_error("the scan data runs to the end of the file");
  }

  const std::vector<std::uint8_t>& bytes_;
  std::size_t position_ = 0;
};

}  // namespace

std::vector<TJpegSegment> ReadJpegSegments(const std::vector<std::uint8_t>& bytes) {
  return TSegmentReader(bytes).ReadAll();
}

#include "LibjpegReading.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace jpegfuzz {

namespace {

// libjpeg reports an error by longjmp: what it fills in lives behind this pointer, outside the frame
// it jumps back into.
struct Reader
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};
    LibjpegReading *reading = nullptr;
    // Of the bytes read; a position past them is in the EOI the source repeats.
    qint64 size = 0;
};

Reader &readerOf(j_common_ptr info)
{
    return *static_cast<Reader *>(info->client_data);
}

[[noreturn]] void fail(j_common_ptr info)
{
    std::longjmp(readerOf(info).failed, 1);
}

// libjpeg traces every segment it reads but the blocks, which readBlock() counts; a quantisation or
// Huffman table segment once per table, within a fuzzer's input too few to matter.
void countTrace(j_common_ptr info, int level)
{
    if (level < 1)
        return;
    LibjpegReading &reading = *readerOf(info).reading;
    switch (info->err->msg_code) {
    case JTRC_SOS:
        ++reading.scans;
        ++reading.segments;
        break;
    case JTRC_SOF:
    case JTRC_DQT:
    case JTRC_DHT:
    case JTRC_DRI:
    case JTRC_DAC:
    // DNL, the one other segment it skips by its length.
    case JTRC_MISC_MARKER:
        ++reading.segments;
        break;
    default:
        break;
    }
}

// Past the end, libjpeg's memory source gives an EOI again and again, as Qt's reader does.
int nextByte(j_decompress_ptr info)
{
    jpeg_source_mgr &source = *info->src;
    if (source.bytes_in_buffer == 0)
        (*source.fill_input_buffer)(info);
    --source.bytes_in_buffer;
    return *source.next_input_byte++;
}

// An APPn or COM segment, read as libjpeg reads one it saves or skips: a length below 2 stands for an
// empty block, and reading goes on right after the length. Never fails, so nothing here is jumped over.
boolean readBlock(j_decompress_ptr info)
{
    Reader &reader = readerOf(j_common_ptr(info));
    LibjpegBlock block{quint8(info->unread_marker), reader.size - qint64(info->src->bytes_in_buffer), {}};
    const int high = nextByte(info);
    const int low = nextByte(info);
    const int length = (high << 8 | low) - 2;
    for (int index = 0; index < length; ++index)
        block.payload.append(char(nextByte(info)));
    LibjpegReading &reading = *reader.reading;
    reading.blocks.append(std::move(block));
    ++reading.segments;
    return TRUE;
}

// Every fact goes through `reader`, so none is lost to the jump back here.
void readAsDecoded(Reader *reader, QByteArrayView jpeg, qint64 largestDecodedPixels)
{
    j_decompress_ptr info = &reader->info;
    if (setjmp(reader->failed) != 0)
        return;
    jpeg_mem_src(info, reinterpret_cast<const unsigned char *>(jpeg.data()), static_cast<unsigned long>(jpeg.size()));
    jpeg_set_marker_processor(info, JPEG_COM, readBlock);
    for (int index = 0; index < 16; ++index)
        jpeg_set_marker_processor(info, JPEG_APP0 + index, readBlock);
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK)
        return;
    LibjpegReading &reading = *reader->reading;
    reading.headerRead = true;
    reading.size = QSize(int(info->image_width), int(info->image_height));
    reading.components = info->num_components;
    reading.progressive = info->progressive_mode;
    if (qint64(info->image_width) * info->image_height > largestDecodedPixels)
        return;
    info->scale_num = 1;
    info->scale_denom = 8;
    // No colour conversion, which could fail where Qt's would not and stop the reading early.
    info->out_color_space = info->jpeg_color_space;
    reading.decodedThrough = true;
    jpeg_start_decompress(info);
    JSAMPARRAY row = (*info->mem->alloc_sarray)(j_common_ptr(info), JPOOL_IMAGE, info->output_width * JDIMENSION(info->output_components), 1);
    while (info->output_scanline < info->output_height)
        jpeg_read_scanlines(info, row, 1);
    jpeg_finish_decompress(info);
}

} // namespace

LibjpegReading readWithLibjpeg(QByteArrayView jpeg, qint64 largestDecodedPixels)
{
    LibjpegReading reading;
    Reader reader;
    reader.reading = &reading;
    reader.size = jpeg.size();
    reader.info.err = jpeg_std_error(&reader.errors);
    reader.errors.error_exit = fail;
    reader.errors.emit_message = countTrace;
    jpeg_create_decompress(&reader.info);
    reader.info.client_data = &reader;
    readAsDecoded(&reader, jpeg, largestDecodedPixels);
    jpeg_destroy_decompress(&reader.info);
    return reading;
}

} // namespace jpegfuzz

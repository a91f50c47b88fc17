/*
 * Looks up each listed picture file without regard to case and converts it to RGB32. If the lookup
 * or the load fails, that slot stays a null image.
 */
#include "picture_store.h"

#include "device/files.h"

namespace navlo::auklet {

PictureStore::PictureStore(const QString& folder) {
    for (const PictureFile& f : kPictureFiles) {
        const QString file = find_file_nocase(folder, QString::fromLatin1(f.file));
        QImage image;
        if (!file.isEmpty() && image.load(file)) pictures_[std::size_t(f.id)] = image.convertToFormat(QImage::Format_RGB32);
    }
}

const PictureStore& PictureStore::program() {
    // As a function-local static, it is built at the first call only.
    static const PictureStore store(program_folder());
    return store;
}

}  // namespace navlo::auklet

#pragma once
// Stand-in for the single-instance marker (a hidden top-level window whose
// caption another instance looks for). Here the marker is a lock file in the
// per-user runtime folder, named after the caption: taking it is one atomic
// step, so of two programs started at the same moment only one gets it. The
// lock goes with its holder, also when the holder dies without releasing it.

#include <QString>

#include <memory>

class QLockFile;

class SingleInstance {
public:
    // The marker of caption (e.g. "TAVLITE"); nothing is taken yet.
    explicit SingleInstance(const QString& caption);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the marker unless another holder has it; true when it is now ours.
    bool tryTake();
    // True while this object holds the marker.
    bool isHeld() const { return m_held; }
    // Gives the marker back (also done by the destructor).
    void release();

    // The lock file of a caption: $XDG_RUNTIME_DIR (else the temporary
    // folder) + "/" + caption + ".lock".
    static QString lockPath(const QString& caption);

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};

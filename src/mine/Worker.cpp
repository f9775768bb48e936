/*
 * Looks up a worker's parts once and records its current local position, so place the worker
 * before calling this.
 */
#include "mine/Worker.h"

#include "engine/GameObject.h"
#include "engine/render/Animator.h"
#include "ui/UIProgressBar.h"

namespace delvora {

void Worker::SetUpWorker() {
    object = gameObject();
    startPos = transform()->localPosition;
    progressBar = gameObject()->GetComponentInChildren<UIProgressBar>(true);
    animator = GetComponent<engine::Animator>();
}

}  // namespace delvora

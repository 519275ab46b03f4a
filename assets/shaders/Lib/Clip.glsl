// A frame in the world outside which nothing is drawn; open unless a clipped view narrows it.
uniform float _ClipMinX = -1e6;
uniform float _ClipMaxX = 1e6;
uniform float _ClipMinY = -1e6;
uniform float _ClipMaxY = 1e6;

// 1 inside the frame, 0 outside.
float Unclipped(vec2 world) {
    return float(world.x >= _ClipMinX && world.x <= _ClipMaxX && world.y >= _ClipMinY && world.y <= _ClipMaxY);
}

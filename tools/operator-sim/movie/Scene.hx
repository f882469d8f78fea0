import flash.display.Shape;
import flash.display.Sprite;
import flash.text.TextField;
import flash.text.TextFormat;

// What the player sees: sky, sun and sea that stay put, a ship that crosses the sea, rings
// where the player pressed, the score line and the bar of command buttons. Places and
// colours are fixed so that a screenshot can be checked against them: the magenta mark
// sits in the top left corner, the green one in the bottom right corner.
class Scene extends Sprite {
	public static inline var kWidth = 800;
	public static inline var kHeight = 500;
	public static inline var kShipTop = 360;
	public static inline var kShipWidth = 64;
	public static inline var kShipHeight = 24;
	public static inline var kButtonTop = 24;
	public static inline var kButtonHeight = 28;
	public static inline var kButtonWidth = 110;
	public static inline var kButtonGap = 10;

	var ship = new Shape();
	var rings:Array<Shape> = [];
	var status:TextField;
	var shipY = 0.0;

	public function new(buttonLabels:Array<String>) {
		super();
		var back = new Shape();
		back.graphics.beginFill(0x0B1E3A);
		back.graphics.drawRect(0, 0, kWidth, kHeight);
		back.graphics.beginFill(0xF2C46D);
		back.graphics.drawCircle(660, 130, 48);
		back.graphics.beginFill(0x1F5A96);
		back.graphics.drawRect(0, 400, kWidth, kHeight - 400);
		back.graphics.beginFill(0xFF00FF);
		back.graphics.drawRect(0, 0, 16, 16);
		back.graphics.beginFill(0x00FF00);
		back.graphics.drawRect(kWidth - 16, kHeight - 16, 16, 16);
		back.graphics.endFill();
		addChild(back);

		for (i in 0...buttonLabels.length) {
			var button = new Shape();
			button.graphics.lineStyle(1, 0x4A5F8A);
			button.graphics.beginFill(0x17223D);
			button.graphics.drawRect(0, 0, kButtonWidth, kButtonHeight);
			button.graphics.endFill();
			button.x = buttonLeft(i);
			button.y = kButtonTop;
			addChild(button);
			var label = text(buttonLabels[i], 13);
			label.x = button.x + 8;
			label.y = kButtonTop + 5;
			addChild(label);
		}

		ship.graphics.beginFill(0xE0463C);
		ship.graphics.drawRect(0, 0, kShipWidth, kShipHeight);
		ship.graphics.endFill();
		shipY = kShipTop;
		ship.y = shipY;
		addChild(ship);

		status = text("", 16);
		status.x = 24;
		status.y = 64;
		status.width = 500;
		addChild(status);
	}

	public static function buttonLeft(index:Int):Int {
		return 24 + index * (kButtonWidth + kButtonGap);
	}

	// The button under a point of the stage, or -1.
	public static function buttonAt(x:Float, y:Float, count:Int):Int {
		if (y < kButtonTop || y >= kButtonTop + kButtonHeight) {
			return -1;
		}
		for (i in 0...count) {
			if (x >= buttonLeft(i) && x < buttonLeft(i) + kButtonWidth) {
				return i;
			}
		}
		return -1;
	}

	public function showStatus(text:String) {
		status.text = text;
	}

	// One frame of the animation: the ship moves 6 pixels a frame across the sea, and each
	// ring grows and fades over half a second.
	public function advance(frame:Int) {
		ship.x = 40 + (frame * 6) % (kWidth - 80);
		ship.y = shipY;
		for (ring in rings.copy()) {
			ring.scaleX = ring.scaleY = ring.scaleX + 0.15;
			ring.alpha -= 1 / 15;
			if (ring.alpha <= 0) {
				removeChild(ring);
				rings.remove(ring);
			}
		}
	}

	public function moveShip(step:Int) {
		shipY = Math.max(120, Math.min(400 - kShipHeight, shipY + step));
	}

	public function ring(x:Float, y:Float, colour:Int) {
		var ring = new Shape();
		ring.graphics.lineStyle(3, colour);
		ring.graphics.drawCircle(0, 0, 12);
		ring.x = x;
		ring.y = y;
		addChild(ring);
		rings.push(ring);
	}

	static function text(text:String, size:Int):TextField {
		var field = new TextField();
		field.defaultTextFormat = new TextFormat("_sans", size, 0xE9EEF7);
		field.selectable = false;
		field.mouseEnabled = false;
		field.text = text;
		field.width = 200;
		field.height = size + 10;
		return field;
	}
}
